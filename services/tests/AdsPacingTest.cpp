/*
 * Checks how the manager paces full-screen ads and how MivoAds reports their end. A typical test
 * ticks its own manager past or short of the spacing, calls showInterstial, then reads the events
 * sent to the game, the analytics names and the calls made on the ad plug-in. The game must hear
 * one closing event per request: within the call when no ad is shown, later when one is. MivoAds,
 * UserDefault and the host state are shared, while the clock belongs to the manager under test.
 * The last two tests leave pacing aside and check unit names and log texts.
 */
#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "base/Log.h"

using namespace engine;

namespace {

// Must match the sent name letter for letter; otherwise eventsNamed finds nothing and the checks
// for an absent event pass without meaning.
const char* const kInterstitial = "admobInterstialEvent";
// Doubles as an analytics name: a shown ad logs it last, after the name of the unit.
const char* const kPlacement = "ads_next_btn_PaintTeeth";

}  // namespace

class AdsPacingTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        stage();
        m = manager();
        // Cleared last, so that anything recorded while the stage and the manager come up does not
        // count. The first test expects an empty list of plug-in calls.
        clearRecords();
    }
    void TearDown() override {
        // The manager goes first, while the surroundings it was built in still stand.
        m.reset();
        ManagerTest::TearDown();
    }
    // Scenes tick the clock every 0.2 s.
    void playFor(float seconds) {
        // The margin of 1e-4 absorbs rounding in the float sum, which could otherwise add a tick.
        // For 40.2 s the loop makes 201 ticks, one more than the 200 that reach 40 s.
        for (float t = 0; t < seconds - 1e-4f; t += 0.2f) m->update(0.2f);
    }
    std::vector<std::string> sinkNames() const { return traced("analytics", "name"); }

    std::unique_ptr<FreshManager> m;
};

// The limit itself still counts as too early: at 40.0 s the ad is skipped although a unit is
// loaded. The game hears the event before showInterstial returns, so a scene waiting for it goes
// on without delay.
TEST_F(AdsPacingTest, WithinTheFirstFortySecondsTheEventComesInsideTheCallAndNothingIsAskedOfThePlugIn) {
    HostState::setAdAvailable("ads_interstitial", true);
    m->update(40.0f);  // not more than the spacing yet
    m->showInterstial(kPlacement);
    ASSERT_EQ(eventsNamed(kInterstitial).size(), 1u);
    EXPECT_EQ(eventsNamed(kInterstitial)[0].payload, "0");
    EXPECT_TRUE(adCalls().empty());
    EXPECT_TRUE(sinkNames().empty());
}

// Follows one ad from request to end. During the call the clock returns to 0, the names are
// logged, the stored count rises to 1 and the plug-in is told to show; the event follows from a
// delayed action on MivoAds.
TEST_F(AdsPacingTest, AShownInterstitialLogsInOrderCountsAndEndsOnceAfterHalfASecond) {
    HostState::setAdAvailable("ads_interstitial", true);
    playFor(40.2f);
    m->showInterstial(kPlacement);
    EXPECT_TRUE(eventsNamed(kInterstitial).empty()) << "the ad is on its way";
    EXPECT_FLOAT_EQ(m->getAdsTimer(), 0);
    EXPECT_EQ(sinkNames(), (std::vector<std::string>{"show_ads_inter_at_1", "show_ads_inter", "ads_interstitial",
                                                     kPlacement}));
    EXPECT_EQ(traced("analytics", "param")[0], "Mivo");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSShowNumber"), 1);
    EXPECT_EQ(adCalls().back(), "show ads_interstitial");
    EXPECT_TRUE(MivoAds::getInstance()->isInterstitialShowing());
    EXPECT_NE(MivoAds::getInstance()->getActionByTag(1234), nullptr) << "the auto-close carries its tag";

    const long long shownAt = Director::getInstance()->getTotalFrames();
    // 100 frames are 2 s, long enough for both the auto-close at 0.5 s and the later close by the
    // plug-in, so a doubled event would show up here.
    frames(100);  // the stand-in closes its ad after a second: no second event
    ASSERT_EQ(eventsNamed(kInterstitial).size(), 1u);
    EXPECT_EQ(eventsNamed(kInterstitial)[0].payload, "0");
    EXPECT_NEAR(eventsNamed(kInterstitial)[0].frame - shownAt, 25, 1) << "0.5 s of 0.02 s frames";
    EXPECT_FALSE(MivoAds::getInstance()->isInterstitialShowing());
    EXPECT_EQ(eventsNamed("admobTurnOffSound").size(), 1u);
}

// Manual mode leaves the closing to fireCommand. The dismissal comes after 5 frames, or 0.1 s, and
// the 50 frames after it reach past the 0.5 s mark, where a surviving auto-close would send a
// second event.
TEST_F(AdsPacingTest, ADismissBeforeTheHalfSecondEndsTheAdAndTheAutoCloseNeverFires) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_interstitial", true);
    playFor(41.0f);
    m->showInterstial(kPlacement);
    frames(5);
    std::string error;
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_interstitial", "dismissed", "", error)) << error;
    ASSERT_EQ(eventsNamed(kInterstitial).size(), 1u);
    frames(50);
    EXPECT_EQ(eventsNamed(kInterstitial).size(), 1u);
}

TEST_F(AdsPacingTest, TheNextInterstitialWaitsAnotherFullSpacingAfterOneWasShown) {
    HostState::setAdAvailable("ads_interstitial", true);
    playFor(40.2f);
    m->showInterstial(kPlacement);
    frames(100);
    // 39.8 s is short of the 40 s spacing counted from the first ad. The second request therefore
    // sends its event without an ad: two events, but a stored count that stays at 1.
    playFor(39.8f);
    m->showInterstial(kPlacement);
    EXPECT_EQ(eventsNamed(kInterstitial).size(), 2u);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSShowNumber"), 1);
}

// The spacing is stored after SetUp has built the manager, so the value has to be read later than
// construction. With 10 s stored, 10.2 s is enough, and the missing event shows that an ad is
// under way.
TEST_F(AdsPacingTest, AStoredSpacingIsHonoured) {
    UserDefault::getInstance()->setDoubleForKey("adsDuaration", 10.0);
    HostState::setAdAvailable("ads_interstitial", true);
    playFor(10.2f);
    m->showInterstial(kPlacement);
    EXPECT_TRUE(eventsNamed(kInterstitial).empty());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSShowNumber"), 1);
}

// Being offline uses up the turn: the clock returns to 0 as if an ad had run, but neither the
// count nor analytics record one.
TEST_F(AdsPacingTest, OfflineWithALoadedUnitTheTimerRestartsNothingIsLoggedAndTheEventComesAtOnce) {
    HostState::setAdAvailable("ads_interstitial", true);
    HostState::setOnline(false);
    playFor(41.0f);
    m->showInterstial(kPlacement);
    EXPECT_FLOAT_EQ(m->getAdsTimer(), 0);
    EXPECT_TRUE(sinkNames().empty());
    ASSERT_EQ(eventsNamed(kInterstitial).size(), 1u);
    EXPECT_EQ(eventsNamed(kInterstitial)[0].payload, "0");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GMADSShowNumber"), 0);
}

// Unlike the offline case, the clock keeps its value, so the next request may try again without
// another wait. The units are walked in the order normal, backup, kid, and each one found empty is
// asked to load.
TEST_F(AdsPacingTest, NoUnitWithAnAdKeepsTheTimerAsksEveryUnitToLoadAndContinuesAtOnce) {
    playFor(41.0f);
    m->showInterstial(kPlacement);
    EXPECT_GT(m->getAdsTimer(), 40.0f);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"isAvailable ads_interstitial", "cache ads_interstitial",
                                                   "isAvailable ads_interstitialBackup",
                                                   "cache ads_interstitialBackup", "isAvailable ads_interstitialKid",
                                                   "cache ads_interstitialKid"}));
    EXPECT_EQ(eventsNamed(kInterstitial).size(), 1u);
}

// The units are walked three times. The first two walks ask each empty unit to load, while the
// last only looks for the unit to show. The order matters: kid is reached only after normal and
// backup have answered no.
TEST_F(AdsPacingTest, OnlyTheKidAudienceHasAnAdTheWalkLoadsNormalAndBackupThenShowsKid) {
    HostState::setAdAvailable("ads_interstitialKid", true);
    playFor(41.0f);
    m->showInterstial(kPlacement);
    const std::vector<std::string> calls = adCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "isAvailable ads_interstitial", "cache ads_interstitial", "isAvailable ads_interstitialBackup",
                         "cache ads_interstitialBackup", "isAvailable ads_interstitialKid",
                         // the show road asks again, then the show walk
                         "isAvailable ads_interstitial", "cache ads_interstitial", "isAvailable ads_interstitialBackup",
                         "cache ads_interstitialBackup", "isAvailable ads_interstitialKid",
                         "isAvailable ads_interstitial", "isAvailable ads_interstitialBackup",
                         "isAvailable ads_interstitialKid", "show ads_interstitialKid"}));
    EXPECT_EQ(sinkNames()[2], "ads_interstitialKid");
}

// The stored count is set to one below the wanted number, because showing raises it first: 9
// becomes 10 and logs show_ads_inter_at_10. A milestone adds a fourth name in front of the usual
// three.
TEST_F(AdsPacingTest, TheFirstTwoAndEveryTenthInterstitialLogTheirNumber) {
    HostState::setAdAvailable("ads_interstitial", true);
    const struct {
        int number;
        bool logged;
    } cases[] = {{1, true}, {2, true}, {3, false}, {9, false}, {10, true}, {11, false}, {20, true}};
    for (const auto& c : cases) {
        UserDefault::getInstance()->setIntegerForKey("GMADSShowNumber", c.number - 1);
        clearRecords();
        // The qualified call runs the GameManager version directly, so no time has to be played
        // between the cases.
        m->GameManager::showInterstial(kPlacement);
        const std::string milestone = "show_ads_inter_at_" + std::to_string(c.number);
        const std::vector<std::string> names = sinkNames();
        EXPECT_EQ(!names.empty() && names[0] == milestone, c.logged) << c.number;
        EXPECT_EQ(names.size(), c.logged ? 4u : 3u) << c.number;
        // Ends the ad by hand, so that the next case does not start while one is still showing.
        MivoAds::getInstance()->autoDispatchEventAdsInterClosed();
    }
}

// Each scene on stage is one timer user and sends its own ticks. The ten calls add up to 2.0 s,
// but with two users both timers must read 1.0 s.
TEST_F(AdsPacingTest, TwoScenesTickingTogetherAdvanceTheClockByRealTime) {
    m->startTimer();
    m->startTimer();
    for (int i = 0; i < 5; ++i) {
        m->update(0.2f);  // one tick from each scene
        m->update(0.2f);
    }
    EXPECT_NEAR(m->getAdsTimer(), 1.0f, 1e-5);
    EXPECT_NEAR(m->getShareTimer(), 1.0f, 1e-5);
    m->stopTimer();
    m->stopTimer();
    m->stopTimer();  // one too many does not make the count negative
    EXPECT_EQ(m->getTimerUsers(), 0);
}

// MivoAds is one shared layer that travels from scene to scene. Moving it drops the pending
// auto-close, so the plug-in's dismissal is then what ends the ad.
TEST_F(AdsPacingTest, MovedToAnotherSceneTheAdsLayerStaysAliveItsAutoCloseIsCancelledAndTheDismissEndsTheAd) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_interstitial", true);
    playFor(41.0f);
    m->showInterstial(kPlacement);

    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    // Done before the next frames run, so that the layer already has its new parent when the first
    // scene goes.
    MivoAds::getInstance()->moveToParent(next);
    frames(60);  // the first scene is gone; the half second has passed
    EXPECT_TRUE(eventsNamed(kInterstitial).empty());
    EXPECT_EQ(MivoAds::getInstance()->getParent(), next);

    std::string error;
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_interstitial", "dismissed", "", error)) << error;
    EXPECT_EQ(eventsNamed(kInterstitial).size(), 1u);
}

// The audience adds Kid, Backup or nothing to the kind. The value 7 lies outside the kinds and
// gives ads_Error, which takes the Kid ending but not the Backup one.
TEST(MivoAdsNamesTest, UnitNamesByKindAndAudience) {
    MivoAds* ads = MivoAds::getInstance();
    const struct {
        ADS_TYPE type;
        ADS_AUDIENCE audience;
        const char* name;
    } cases[] = {
        {ADS_TYPE::BANNER, ADS_AUDIENCE::NORMAL, "ads_banner"},
        {ADS_TYPE::BANNER, ADS_AUDIENCE::KID, "ads_bannerKid"},
        {ADS_TYPE::BANNER, ADS_AUDIENCE::BACKUP, "ads_bannerBackup"},
        {ADS_TYPE::INTERSTITIAL, ADS_AUDIENCE::NORMAL, "ads_interstitial"},
        {ADS_TYPE::INTERSTITIAL, ADS_AUDIENCE::KID, "ads_interstitialKid"},
        {ADS_TYPE::INTERSTITIAL, ADS_AUDIENCE::BACKUP, "ads_interstitialBackup"},
        {ADS_TYPE::REWARDED, ADS_AUDIENCE::NORMAL, "ads_rewarded"},
        {ADS_TYPE::REWARDED, ADS_AUDIENCE::KID, "ads_rewardedKid"},
        {ADS_TYPE::REWARDED, ADS_AUDIENCE::BACKUP, "ads_rewardedBackup"},
        {static_cast<ADS_TYPE>(7), ADS_AUDIENCE::NORMAL, "ads_Error"},
        {static_cast<ADS_TYPE>(7), ADS_AUDIENCE::BACKUP, "ads_Error"},
        {static_cast<ADS_TYPE>(7), ADS_AUDIENCE::KID, "ads_ErrorKid"},
    };
    LogCapture logs;
    for (const auto& c : cases) {
        EXPECT_EQ(ads->getAdName(c.type, c.audience), c.name);
        // Banner is also the answer for a name that is not recognised, so just the other two kinds
        // are read back here; both banner answers are checked below.
        if (c.type == ADS_TYPE::INTERSTITIAL || c.type == ADS_TYPE::REWARDED) {
            EXPECT_EQ(ads->getAdType(c.name), c.type) << c.name;
        }
    }
    EXPECT_EQ(ads->getAdType("ads_bannerKid"), ADS_TYPE::BANNER);
    EXPECT_EQ(ads->getAdType("something"), ADS_TYPE::BANNER);
    EXPECT_TRUE(logs.contains("*** ads with name  age 2 "));
}

// The callbacks are called directly, with no ad on screen. The texts are compared as logged,
// spelling included, so a change of wording there has to be made here too.
TEST_F(AdsPacingTest, PlugInCallbacksAreLoggedWithTheirTexts) {
    LogCapture logs;
    MivoAds* ads = MivoAds::getInstance();
    ads->onAdsReceived("ads_rewarded");
    ads->onAdsFailedToReceive("ads_interstitialKid", "no fill");
    ads->onAdsWillDismiss("ads_rewarded");
    ads->onAdsFailedToPresent("ads_rewarded", "busy");
    ads->onAdsDidDismiss("ads_interstitial");
    for (const char* text : {"ads with name ads_rewarded loaded", "ads with name ads_interstitialKid load fail becase no fill",
                             "ads with name ads_rewarded will hide",
                             "ads with name ads_rewarded FailToPresent with reason: busy",
                             "ads with name ads_interstitial hide IronSourceMediationAdapter"})
        EXPECT_TRUE(logs.contains(text)) << text;
    // A dismissal counts only for an ad that is showing; a stray one must not make the game move
    // on.
    EXPECT_TRUE(eventsNamed(kInterstitial).empty()) << "no interstitial was showing";
}
