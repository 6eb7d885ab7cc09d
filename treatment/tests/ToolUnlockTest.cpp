/*
 * Follows the locked tool from the refusal popup to the end of its unlock animation. The popup
 * offers two ways, a rewarded video or the mini game menu; a payout only sets the flag
 * Lib::unlock_tool, and the scene picks it up in its next frame, drops the popup and plays the
 * animation behind a blocker. Tests therefore set a flag or send the event, run a frame, and then
 * look at the scene. Requests and sounds are counted in the recorded lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Layer.h"
#include "data/Constants.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "label/Label.h"
#include "plugins/AdsPlugin.h"
#include "services/LanguageManager.h"
#include "treatment/PopupUnlock.h"
#include "ui/Button.h"

using namespace engine;

class ToolUnlockTest : public TreatmentTest {
protected:
    void SetUp() override {
        TreatmentTest::SetUp();
        // The texts have to be on disk and the language chosen before getNewLanguage loads them,
        // and all of that before the scene builds the popup with its labels.
        resources.write("language/en.json", R"({"PLAYMINIGAME":"Play a game","WATCHVIDEO":"Watch a video"})");
        UserDefault::getInstance()->setStringForKey("LANGUAGE", "en");
        LanguageManager::getInstance()->getNewLanguage();
        // The shared reset leaves the ads plug-in uninitialised.
        AdsPlugin::init();
        // The first kind is the locked tool, here the dental brush.
        scene = openTreatment("3,2");
        popup = scene->getPopupUnlock();
        popup->setVisible(true);
    }
    // The search text ends before the closing quote, so it also matches a unit whose name merely
    // begins with ads_rewarded.
    int videoRequests() const { return count("ad", R"("op":"show","unit":"ads_rewarded)"); }

    TreatmentTeeth* scene = nullptr;
    // Stays as set in SetUp. After the unlock the scene's own pointer is null, so the tests ask
    // the scene again and leave this one alone.
    PopupUnlock* popup = nullptr;
};

TEST_F(ToolUnlockTest, ThePopupIsLaidOutOverThePanel) {
    const Vec2 panel = popup->getPanel()->getPosition();
    EXPECT_EQ(panel, Vec2(375, 688));
    EXPECT_EQ(popup->getCloseButton()->getPosition(), panel + Vec2(321, 245));
    EXPECT_EQ(popup->getPlayButton()->getPosition(), Vec2(375, panel.y + 92));
    EXPECT_EQ(popup->getPlayIcon()->getPosition(), panel + Vec2(209, 100));
    EXPECT_EQ(popup->getWatchButton()->getPosition(), Vec2(375, panel.y - 84));
    EXPECT_EQ(popup->getVideoIcon()->getPosition(), panel + Vec2(198, -75));
    EXPECT_EQ(popup->getPlayLabel()->getString(), "Play a game");
    EXPECT_EQ(popup->getWatchLabel()->getString(), "Watch a video");
    EXPECT_EQ(popup->getWatchLabel()->getPosition(), popup->getWatchButton()->getPosition());
    // A language change shows at the next refusal of the locked tool.
    resources.write("language/en.json", R"({"PLAYMINIGAME":"Play!","WATCHVIDEO":"Watch!"})");
    LanguageManager::getInstance()->getNewLanguage();
    // Loading the language does not touch labels that already exist; the refusal is what writes
    // the new texts into the popup.
    scene->refuseLockedTool("tool_dentalbrush");
    EXPECT_EQ(popup->getPlayLabel()->getString(), "Play!");
    // While shown it takes every touch; closing it hides it.
    tapAt(Vec2(100, 100));
    EXPECT_TRUE(popup->isVisible());
    popup->closePopup();
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(ToolUnlockTest, WatchingAsksOneVideoPerTwoSecondsAndNeedsTheNetwork) {
    HostState::setOnline(false);
    popup->watchVideo();
    EXPECT_TRUE(scene->getParts().getPopupNetWork()->isVisible());
    // Without a network the call ends before the two-second lock starts, so the player can try
    // again at once.
    EXPECT_TRUE(popup->isButtonsReady());
    EXPECT_EQ(videoRequests(), 0);

    HostState::setOnline(true);
    popup->watchVideo();
    EXPECT_TRUE(scene->getParts().getPopupFailAds()->isVisible());
    // Online but without an ad the lock does start. That is why the next call asks for nothing,
    // although an ad has become available by then.
    EXPECT_FALSE(popup->isButtonsReady());
    scene->getParts().getPopupFailAds()->setVisible(false);
    HostState::setAdAvailable("ads_rewarded", true);
    popup->watchVideo();
    EXPECT_EQ(videoRequests(), 0);
    runSeconds(2.02f);
    EXPECT_TRUE(popup->isButtonsReady());
    popup->watchVideo();
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_FALSE(scene->getParts().getPopupFailAds()->isVisible());
    // The payout (as the ads wrapper sends it) unlocks the tool in the next frame.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_ADMOB_REWARDED_VIDEO,
                                                                       const_cast<char*>("1"));
    // The event only raises the flag. The unlock itself waits for the frame below.
    EXPECT_TRUE(Lib::unlock_tool);
    runFrames(1);
    EXPECT_TRUE(scene->isUnlockDone());
    EXPECT_EQ(scene->getPopupUnlock(), nullptr);
}

TEST_F(ToolUnlockTest, PlayingStopsTheMusicAndPushesTheMiniGameMenu) {
    traceLines.clear();
    popup->playMiniGame();
    // The second call falls under the lock of the first, so just one menu is pushed.
    popup->playMiniGame();
    EXPECT_FALSE(scene->isMusicOn());
    EXPECT_GE(count("audio", "\"op\":\"stopMusic\""), 1);
    EXPECT_EQ(count("scene", R"("op":"push","scene":"MenuMiniGame","transition":"none")"), 1);
    EXPECT_EQ(Lib::id_scene, SceneId::TreatmentTeeth);
    // Back from the menu: the music starts again at full volume.
    Director::getInstance()->popScene();
    runFrames(1);
    // Stands in for the menu, which is not run here. The scene reads this flag in its frame,
    // restarts the music and clears the flag, so the music is not started again every frame.
    Lib::check_enable_sound_bg = true;
    runFrames(1);
    EXPECT_FALSE(Lib::check_enable_sound_bg);
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_2.mp3","loop":true,"volume":1.0)"), 1);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(ToolUnlockTest, TheUnlockAnimationRunsOnceBehindTheBlocker) {
    Sprite* tool = scene->getListTool().at(0);
    Lib::unlock_tool = true;
    runFrames(1);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_TRUE(scene->isUnlockDone());
    EXPECT_EQ(scene->getPopupUnlock(), nullptr);
    EXPECT_EQ(count("audio", "done_tool.mp3"), 1);
    EXPECT_TRUE(scene->getOpacityBg()->isVisible());
    Sprite* body = scene->getLockBody();
    ASSERT_NE(body, nullptr);
    // Touches are swallowed meanwhile: the tool stays in its slot.
    tapAt(tool->getPosition());
    EXPECT_EQ(count("audio", "touch_on_tool.mp3"), 0);
    // At 1.0 s the shackle has swung open to 15 degrees; at 1.0 + 1.04 = 2.04 s the padlock is
    // gone and the blocker hidden.
    runSeconds(1.0f);
    EXPECT_FLOAT_EQ(scene->getLockShackle()->getRotation(), 15);
    runSeconds(1.04f);
    EXPECT_EQ(scene->getLockBody(), nullptr);
    EXPECT_EQ(tool->getChildrenCount(), 2u);  // marker and tip: the badge is gone
    EXPECT_FALSE(scene->getOpacityBg()->isVisible());
    // A late payout changes nothing; the tool now works.
    Lib::unlock_tool = true;
    runFrames(1);
    EXPECT_EQ(count("audio", "done_tool.mp3"), 1);
    Finger finger;
    EXPECT_TRUE(pickUp(scene->getTools().at(0), finger));
}

TEST_F(ToolUnlockTest, AnItemUnlockWithoutPickersIsOnlyCleared) {
    // A different flag from unlock_tool: it must be cleared even when nothing can use it, and must
    // not unlock the tool.
    Lib::set_un_lock = true;
    runFrames(1);
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_FALSE(scene->isUnlockDone());
}

TEST_F(ToolUnlockTest, ThePopupDropsCallsWithoutItsScene) {
    // A plain layer as parent makes the popup's look-up of its scene fail. Both calls must then
    // end with a log line, before the button lock or a scene push.
    Layer* stranger = Layer::create();
    PopupUnlock* lost = PopupUnlock::create();
    stranger->addChild(lost);
    lost->playMiniGame();
    lost->watchVideo();
    EXPECT_TRUE(logged("PopupUnlock: the parent is not the treatment scene, call dropped"));
    EXPECT_TRUE(lost->isButtonsReady());
    EXPECT_EQ(count("scene", "\"op\":\"push\""), 0);
}
