/*
 * Checks that a scene built on AdsScene hears the ad events only while it is on stage, and what
 * its hooks then do with sound and rewards. Tests put a ProbeScene inside a running scene, step
 * the director by frames, dispatch events by name as an ad service would, and read the probe's
 * counters, the static flags in Lib or the trace. Scene changes take hold on a later frame, so a
 * frame is run before the result is checked. Lib's flags, the managers and the director outlive a
 * test, which is why the fixture resets the flags and user counts are compared with a starting
 * value.
 */
#include <string>

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "base/Log.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Scene.h"
#include "services/AdsScene.h"
#include "services/AudioManager2.h"
#include "services/GameManager.h"
#include "services/Lib.h"
#include "services/MivoAds.h"
#include "services/MivoManager.h"

using namespace engine;

namespace {

// Counts the hooks it receives, and still runs the base behaviour.
class ProbeScene : public AdsScene {
public:
    ENGINE_CREATE_FUNC(ProbeScene)
    bool init() override {
        if (!AdsScene::init()) return false;
        // Called on top of the base init: it moves the shared ads layer here and fetches the
        // managers, so every probe created takes the layer from the one before.
        initAdsScene();
        return true;
    }
    void onAdmobInterstitialEvent(EventCustom* e) override { ++interstitials; AdsScene::onAdmobInterstitialEvent(e); }
    void onAdmobRewardedVideoEvent(EventCustom* e) override { ++rewards; AdsScene::onAdmobRewardedVideoEvent(e); }
    void onTurnOffSoundEvent(EventCustom* e) override { ++turnOffs; AdsScene::onTurnOffSoundEvent(e); }
    // Counts without calling the base, so no store action runs in tests that use this probe.
    // MoreGameRunsTheStoredStoreAction uses a scene of its own for that.
    void moreGameEvent(EventCustom*) override { ++moreGames; }
    int total() const { return interstitials + rewards + turnOffs + moreGames; }
    bool initialised() const { return is_initialised; }

    int interstitials = 0, rewards = 0, turnOffs = 0, moreGames = 0;
};

void dispatch(const std::string& name, const std::string* payload = nullptr) {
    // Listeners get a bare character pointer into this local copy. It is valid only until dispatch
    // returns, so a hook has to read it during the call. Without a payload they get null, which
    // differs from an empty text.
    std::string text = payload ? *payload : std::string();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload ? &text[0] : nullptr);
}

// Each event goes to a different hook, so one listening probe gains exactly 4 in total().
void dispatchAllFour() {
    std::string zero = "0";
    std::string one = "1.000000";
    dispatch("admobInterstialEvent", &zero);
    dispatch("admobRewardedVideoEvent", &one);
    dispatch("admobTurnOffSound");
    dispatch("MoreGameClick");
}

Scene* sceneWith(Node* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
}

}  // namespace

class AdsSceneTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        resources.write("sounds/bg.mp3", "x");
        Lib::enable_sound_bg = true;
        Lib::unlock_tool = false;
        Lib::set_un_lock = false;
        // Decides which flag a paid reward sets, so a value left by an earlier test would change
        // the outcome of the reward test.
        GameManager::is_show_ads_unlock_tool = false;
    }
    void TearDown() override {
        Lib::unlock_tool = false;
        Lib::set_un_lock = false;
        Lib::enable_sound_bg = true;
        ServicesTest::TearDown();
    }
};

// Leading spaces and a sign are accepted, and reading stops at the first character that cannot
// belong to an int. So 2.999999 gives 2 rather than 3, and text without a leading number gives 0.
TEST_F(AdsSceneTest, PayloadReadsLikeAStringStream) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0}, {"1.000000", 1}, {"0.000000", 0}, {"", 0}, {"  7x", 7},
        {"-3", -3}, {"+4", 4}, {"abc", 0}, {"2.999999", 2}, {"-0.500000", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AdsScene::parseString<int>(c.text), c.value) << '"' << c.text << '"';

    EventCustom none("admobRewardedVideoEvent");
    // An event without payload and a null event both read as 0, which the reward hook takes as not
    // paid.
    EXPECT_EQ(AdsScene::payloadAsInt(&none), 0);
    EXPECT_EQ(AdsScene::payloadAsInt(nullptr), 0);
    char text[] = "12.000000";
    EventCustom some("admobRewardedVideoEvent", text);
    EXPECT_EQ(AdsScene::payloadAsInt(&some), 12);
}

TEST_F(AdsSceneTest, HooksHearEventsOnlyBetweenEnterAndExit) {
    // The reference keeps the layer alive when it later leaves its parent, so that its counters
    // can still be read.
    RefPtr<ProbeScene> layer(ProbeScene::create());
    dispatchAllFour();
    EXPECT_EQ(layer->total(), 0) << "before enter";

    Director::getInstance()->runWithScene(sceneWith(layer.get()));
    frames(1);
    ASSERT_TRUE(layer->isRunning());
    dispatchAllFour();
    EXPECT_EQ(layer->interstitials, 1);
    EXPECT_EQ(layer->rewards, 1);
    EXPECT_EQ(layer->turnOffs, 1);
    EXPECT_EQ(layer->moreGames, 1);

    // Covered by a pushed scene: exited, deaf until it comes back.
    Director::getInstance()->pushScene(Scene::create());
    frames(1);
    ASSERT_FALSE(layer->isRunning());
    dispatchAllFour();
    EXPECT_EQ(layer->total(), 4) << "while covered";

    Director::getInstance()->popScene();
    frames(1);
    dispatchAllFour();
    // 4 from the first round plus 4 now. Listeners left over from the first enter would have made
    // it 12.
    EXPECT_EQ(layer->total(), 8) << "entered again: one listener per event, not two";

    layer->removeFromParent();
    dispatchAllFour();
    EXPECT_EQ(layer->total(), 8) << "after exit";
}

// Every AdsScene node on stage is a user of the shared clock, nested ones too. With two users, 250
// frames of 0.02 s must still give about 5 s and not 10.
TEST_F(AdsSceneTest, AdsClockCountsOneUserPerNodeOnStageAndRunsOnRealTime) {
    MivoManager* manager = MivoManager::getInstance();
    int usersBefore = manager->getTimerUsers();
    RefPtr<ProbeScene> scene(ProbeScene::create());
    RefPtr<ProbeScene> popup(ProbeScene::create());
    scene->addChild(popup.get());
    Director::getInstance()->runWithScene(sceneWith(scene.get()));
    frames(1);
    EXPECT_EQ(manager->getTimerUsers(), usersBefore + 2);

    float start = manager->getAdsTimer();
    frames(250);  // five seconds; a tick of 0.2 s may fall either side of the window
    // The tolerance is just over one 0.2 s tick, since the first or last tick may fall outside the
    // measured span.
    EXPECT_NEAR(manager->getAdsTimer() - start, 5.0f, 0.21f);

    popup->removeFromParent();
    EXPECT_EQ(manager->getTimerUsers(), usersBefore + 1);
    Director::getInstance()->pushScene(Scene::create());
    frames(1);
    EXPECT_EQ(manager->getTimerUsers(), usersBefore) << "a covered scene gives its user back";
    start = manager->getAdsTimer();
    frames(50);
    EXPECT_FLOAT_EQ(manager->getAdsTimer(), start) << "no scene on stage, no clock";
}

// Goes through the flags in sequence. An unpaid reward changes neither; a paid one sets
// set_un_lock, or unlock_tool when is_show_ads_unlock_tool is on, and then set_un_lock is false
// again. The last dispatch must leave both as they were.
TEST_F(AdsSceneTest, RewardUnlocksAToolOrAnItemOnlyWhenItPaid) {
    RefPtr<ProbeScene> layer(ProbeScene::create());
    Director::getInstance()->runWithScene(sceneWith(layer.get()));
    frames(1);
    AudioManager2::getInstance()->playBackgroundMusic("sounds/bg.mp3", true, 1.0f);

    std::string zero = "0.000000";
    dispatch("admobRewardedVideoEvent", &zero);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_EQ(traced("audio", {"\"op\":\"resumeMusic\""}).size(), 1u) << "an unpaid reward still resumes the music";

    std::string one = "1.000000";
    dispatch("admobRewardedVideoEvent", &one);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_TRUE(Lib::set_un_lock);

    GameManager::is_show_ads_unlock_tool = true;
    dispatch("admobRewardedVideoEvent", &one);
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::set_un_lock);

    dispatch("admobRewardedVideoEvent");  // no payload reads as 0
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::set_un_lock);
}

// With the music switch off, an ad neither pauses nor resumes anything, so its end cannot start
// music the player has turned off. With it on, the turn-off event pauses the track and the end of
// the interstitial resumes it.
TEST_F(AdsSceneTest, SoundHooksFollowTheMusicSwitch) {
    RefPtr<ProbeScene> layer(ProbeScene::create());
    Director::getInstance()->runWithScene(sceneWith(layer.get()));
    frames(1);
    AudioManager2::getInstance()->playBackgroundMusic("sounds/bg.mp3", true, 1.0f);
    std::string zero = "0";

    Lib::enable_sound_bg = false;
    dispatch("admobTurnOffSound");
    dispatch("admobInterstialEvent", &zero);
    EXPECT_TRUE(traced("audio", {"\"op\":\"pauseMusic\""}).empty());
    EXPECT_TRUE(traced("audio", {"\"op\":\"resumeMusic\""}).empty());

    Lib::enable_sound_bg = true;
    LogCapture logs;
    dispatch("admobTurnOffSound");
    EXPECT_EQ(AudioEngine::getState(AudioManager2::getInstance()->getMusicId()), AudioEngine::AudioState::Paused);
    dispatch("admobInterstialEvent", &zero);
    EXPECT_EQ(AudioEngine::getState(AudioManager2::getInstance()->getMusicId()), AudioEngine::AudioState::Playing);
    EXPECT_TRUE(logs.contains("on Admob Interstitial event:0 "));
}

// Creating the second probe has already taken the ads layer from the first, since MivoAds has one
// parent at a time. A repeated call moves it back, and a call on its present parent must not add
// it twice.
TEST_F(AdsSceneTest, InitMovesTheAdsLayerEachTimeButTakesTheServicesOnce) {
    RefPtr<ProbeScene> first(ProbeScene::create());
    RefPtr<ProbeScene> second(ProbeScene::create());
    MivoAds* ads = MivoAds::getInstance();
    EXPECT_EQ(ads->getParent(), second.get());
    EXPECT_TRUE(first->initialised());
    EXPECT_EQ(first->game_manager, MivoManager::getInstance());
    EXPECT_EQ(first->audio_manager2, AudioManager2::getInstance());

    first->initAdsScene();
    EXPECT_EQ(ads->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    first->initAdsScene();
    EXPECT_EQ(ads->getParent(), first.get());
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(AdsSceneTest, MoreGameRunsTheStoredStoreAction) {
    // Adds no hooks, so the base version of moreGameEvent runs.
    struct BaseHooks : AdsScene {
        ENGINE_CREATE_FUNC(BaseHooks)
    };
    RefPtr<BaseHooks> layer(BaseHooks::create());
    Director::getInstance()->runWithScene(sceneWith(layer.get()));
    frames(1);
    // The action waits in the manager until the click event; the hook then passes the stored link
    // to the bridge.
    MivoManager::getInstance()->setActionAfterParentGate(GameManager::kActionOpenStoreLink, "market://details?id=x", "");
    dispatch("MoreGameClick");
    EXPECT_EQ(traced("bridge", {"\"method\":\"openAppOnStore\"", "market://details?id=x"}).size(), 1u);
}

TEST_F(AdsSceneTest, DestroyedWithoutExitLeavesNoListenerBehind) {
    {
        RefPtr<ProbeScene> layer(ProbeScene::create());
        // Entered by hand and never exited, so the listeners have to go by another way than
        // onExit. There is no value to compare: the test passes if the dispatch below gets
        // through.
        layer->onEnter();
    }
    dispatchAllFour();  // would reach a freed node
    SUCCEED();
}
