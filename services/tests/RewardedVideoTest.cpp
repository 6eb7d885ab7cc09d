#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "platform/Clock.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kRewarded = "admobRewardedVideoEvent";

}  // namespace

class RewardedVideoTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        resources.write("sounds/bg_music_1.mp3", "not much of a tune");
        stage();
        m = manager();
        // Lib's switch is static and outlives the fixture, so TearDown() puts the old value back.
        saved_sound_bg_ = Lib::enable_sound_bg;
        Lib::enable_sound_bg = true;
        GameManager::is_show_ads_unlock_tool = false;
        clearRecords();
    }
    void TearDown() override {
        Lib::enable_sound_bg = saved_sound_bg_;
        m.reset();
        ManagerTest::TearDown();
    }
    // Music on and paused, as a scene leaves it when an ad covers it.
    void musicPausedForTheAd() {
        AudioManager2::getInstance()->playBackgroundMusic("sounds/bg_music_1.mp3", true, 1.0f);
        AudioManager2::getInstance()->pauseBackgroundMusic();
    }
    int resumes() const {
        int n = 0;
        for (const std::string& op : traced("audio", "op")) n += op == "resumeMusic";
        return n;
    }
    void fire(const char* unit, const char* what, const char* argument = "") {
        std::string error;
        // A failed ASSERT leaves just this helper; the test itself goes on after it.
        ASSERT_TRUE(AdsPlugin::fireCommand(unit, what, argument, error)) << error;
    }

    std::unique_ptr<FreshManager> m;
    bool saved_sound_bg_ = true;
};

TEST_F(RewardedVideoTest, NoVideoAnswersFalseAndSendsTheZeroEventInsideTheCall) {
    EXPECT_FALSE(m->showAdsToUnlockTool());
    // The flag tells which of the two unlock calls came last; it is set even when no video can be
    // shown.
    EXPECT_TRUE(GameManager::is_show_ads_unlock_tool);
    ASSERT_EQ(eventsNamed(kRewarded).size(), 1u);
    // Sent with no frame run in between. The text is "0" when there is no video, while a paid
    // reward of zero reads "0.000000".
    EXPECT_EQ(eventsNamed(kRewarded)[0].payload, "0");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSRewardShowNumber"), 0);

    HostState::setAdAvailable("ads_rewarded", true);
    HostState::setOnline(false);
    clearRecords();
    EXPECT_FALSE(m->showAdsToUnlockItem());
    EXPECT_FALSE(GameManager::is_show_ads_unlock_tool);
    EXPECT_EQ(eventsNamed(kRewarded).size(), 1u);
    EXPECT_TRUE(adCalls().empty()) << "offline, no unit is looked at";
}

TEST_F(RewardedVideoTest, AShownVideoIsCountedLoggedAndPaysThroughTheEvent) {
    HostState::setAdAvailable("ads_rewarded", true);
    EXPECT_TRUE(m->showAdsToUnlockItem());
    EXPECT_TRUE(eventsNamed(kRewarded).empty());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSRewardShowNumber"), 1);
    // The stored count goes into the first event's name: 1 after the first video.
    EXPECT_EQ(traced("analytics", "name"),
              (std::vector<std::string>{"show_ads_reward_at_1", "show_ads_reward", "ads_rewarded"}));
    frames(100);
    ASSERT_EQ(eventsNamed(kRewarded).size(), 1u);
    EXPECT_EQ(eventsNamed(kRewarded)[0].payload, "1.000000");
    EXPECT_EQ(eventsNamed("admobTurnOffSound").size(), 1u);
}

TEST_F(RewardedVideoTest, AVideoDismissedBeforeItPaidBringsTheMusicBackAndUnlocksNothing) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_rewarded", true);
    musicPausedForTheAd();
    ASSERT_TRUE(m->showAdsToUnlockItem());
    fire("ads_rewarded", "will-present");
    fire("ads_rewarded", "dismissed");
    EXPECT_EQ(resumes(), 1);
    EXPECT_TRUE(eventsNamed(kRewarded).empty());
    EXPECT_FALSE(Lib::set_un_lock);
    // The resume count shows only that the call was made; this checks that the paused track is
    // playing again.
    EXPECT_EQ(AudioEngine::getState(AudioManager2::getInstance()->getMusicId()), AudioEngine::AudioState::Playing);
}

TEST_F(RewardedVideoTest, APaidVideoLeavesTheMusicToTheScenesAndAnInterstitialDismissResumesNothing) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_rewarded", true);
    musicPausedForTheAd();
    ASSERT_TRUE(m->showAdsToUnlockItem());
    fire("ads_rewarded", "will-present");
    // The reward comes before the dismissal, and that order decides: once paid, the dismissal
    // resumes nothing.
    fire("ads_rewarded", "reward", "1");
    fire("ads_rewarded", "dismissed");
    EXPECT_EQ(resumes(), 0);
    EXPECT_EQ(eventsNamed(kRewarded).size(), 1u);

    fire("ads_interstitial", "dismissed");
    EXPECT_EQ(resumes(), 0);
}

TEST_F(RewardedVideoTest, WithMusicSwitchedOffAnUnpaidDismissStartsNoMusic) {
    // The steps are those of the unpaid dismissal above with one difference, the switch, so the
    // missing resume comes from it.
    Lib::enable_sound_bg = false;
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_rewarded", true);
    musicPausedForTheAd();
    ASSERT_TRUE(m->showAdsToUnlockItem());
    fire("ads_rewarded", "will-present");
    fire("ads_rewarded", "dismissed");
    EXPECT_EQ(resumes(), 0);
}

TEST_F(RewardedVideoTest, AZeroRewardIsSentInPrintfFormAndLeavesTheAdLimitAlone) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("LIMIT_ADS", 3);
    MivoAds::getInstance()->reward("ads_rewarded", "coins", 0.0);
    ASSERT_EQ(eventsNamed(kRewarded).size(), 1u);
    EXPECT_EQ(eventsNamed(kRewarded)[0].payload, "0.000000");
    EXPECT_EQ(store->getIntegerForKey("LIMIT_ADS"), 3);

    // In UTC this moment is already 01:30 on the 18th; the day stored is 17, the one at the given
    // offset.
    Clock::setStartTime("2024-06-17T23:30:00-02:00");
    MivoAds::getInstance()->reward("ads_rewarded", "coins", 2.5);
    // Index 1, as the zero reward's event is still in the record.
    EXPECT_EQ(eventsNamed(kRewarded)[1].payload, "2.500000");
    EXPECT_EQ(store->getIntegerForKey("LIMIT_ADS"), 2);
    EXPECT_EQ(store->getIntegerForKey("LIMIT_ADS_DAY"), 17);
    Clock::reset();
}

TEST_F(RewardedVideoTest, AFreshStoreHasNoAdLimitToCountDown) {
    MivoAds::getInstance()->reward("ads_rewarded", "coins", 1.0);
    // hasKey() is asked because reading an absent integer gives 0, the same as a limit used up.
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("LIMIT_ADS"));
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("LIMIT_ADS_DAY"));
}
