/*
 * Runs the plug-in on real director frames and compares the listener calls, each stamped with its
 * frame number, with exact lists. The fixture starts each test at frame 0 with an initialised
 * plug-in, a recording listener and a trace listener that collects lines; tests set the host's
 * answers, call the plug-in between or inside frames, step with frames(n) and then check. The
 * expected numbers follow one pattern: an ad shown in frame N will present in N+1, did present in
 * N+2, will dismiss in N+52 and did dismiss in N+53. They rest on 50 frames to the second.
 */
#include "plugins/AdsPlugin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugins/AdsListener.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "hostapi/HostState.h"
#include "core/scheduler/Scheduler.h"

using namespace engine;

namespace {

// Writes each callback as "FRAME name unit [detail]".
class RecordingListener : public AdsListener {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onDismiss;

    void onAdsReceived(const std::string& unit) override { add("received " + unit); }
    void onAdsFailedToReceive(const std::string& unit, const std::string& reason) override {
        add("failedToReceive " + unit + " " + reason);
    }
    void onAdsWillPresent(const std::string& unit) override { add("willPresent " + unit); }
    void onAdsDidPresent(const std::string& unit) override { add("didPresent " + unit); }
    void onAdsDidDismiss(const std::string& unit) override {
        add("didDismiss " + unit);
        if (onDismiss) onDismiss(unit);
    }
    void onAdsWillDismiss(const std::string& unit) override { add("willDismiss " + unit); }
    void onAdsWillLeaveApp(const std::string& unit) override { add("willLeaveApp " + unit); }
    void onAdsReward(const std::string& unit, const std::string& name, const std::string& currency,
                     double amount) override {
        // std::to_string prints six decimals, hence 1.000000 and 5.000000 in the expected lists.
        add("reward " + unit + " " + name + " " + currency + " " + std::to_string(amount));
    }
    void onAdsFailedToPresent(const std::string& unit, const std::string& reason) override {
        add("failedToPresent " + unit + " " + reason);
    }

private:
    void add(const std::string& text) {
        calls.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " " + text);
    }
};

class AdsPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::getInstance().setMainThread();
        Director::getInstance()->reset();
        HostState::reset();
        // reset clears the init flag and the listener, so init and setListener have to follow it.
        // The trace listener comes last, which keeps this init out of lines.
        AdsPlugin::reset();
        AdsPlugin::init();
        AdsPlugin::setListener(&listener);
        Trace::setListener([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The trace listener captures this and must not outlive the fixture.
        Trace::setListener(nullptr);
        AdsPlugin::reset();
        HostState::reset();
        // Run after the plug-in's reset: a pump still in the queue then carries an old generation
        // and returns without touching anything, instead of reaching into the next test.
        MainThreadQueue::getInstance().drain();
        Director::getInstance()->reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    bool traced(const std::string& fragment) const {
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    RecordingListener listener;
    std::vector<std::string> lines;
};

using Calls = std::vector<std::string>;

// Shown between frames after frame 3: presents in frames 4 and 5, closes one
// second (50 frames) after it is up.
TEST_F(AdsPluginTest, ShownAdPresentsAndClosesOnItsOwnEvenWithTimeFrozen) {
    struct Case { const char* unit; float timeScale; Calls expected; };
    // The last case freezes the scheduler and still expects the same frames, as the timeline
    // counts by the director's clock. The rewarded case adds its reward in frame 55, ahead of will
    // dismiss.
    const Case cases[] = {
        {"ads_interstitial", 1,
         {"4 willPresent ads_interstitial", "5 didPresent ads_interstitial", "55 willDismiss ads_interstitial",
          "56 didDismiss ads_interstitial"}},
        {"ads_rewardedKid", 1,
         {"4 willPresent ads_rewardedKid", "5 didPresent ads_rewardedKid",
          "55 reward ads_rewardedKid reward coins 1.000000", "55 willDismiss ads_rewardedKid",
          "56 didDismiss ads_rewardedKid"}},
        {"ads_interstitialBackup", 0,
         {"4 willPresent ads_interstitialBackup", "5 didPresent ads_interstitialBackup",
          "55 willDismiss ads_interstitialBackup", "56 didDismiss ads_interstitialBackup"}},
    };
    for (const Case& c : cases) {
        // The fixture's own SetUp and TearDown run around the loop as well; calling them per case
        // takes the frame count back to 0.
        SetUp();
        Director::getInstance()->getScheduler()->setTimeScale(c.timeScale);
        HostState::setAdAvailable(c.unit, true);
        frames(3);
        AdsPlugin::show(c.unit);
        EXPECT_TRUE(listener.calls.empty()) << c.unit;
        frames(100);
        EXPECT_EQ(listener.calls, c.expected) << c.unit;
        EXPECT_EQ(AdsPlugin::getPendingCount(), 0u);
        EXPECT_TRUE(traced(std::string(R"("kind":"ad","op":"show","unit":")") + c.unit + R"(","result":true})"));
        // SetUp does not empty the listener, which belongs to the fixture and would carry these
        // calls into the next case.
        listener.calls.clear();
        TearDown();
    }
}

TEST_F(AdsPluginTest, ShowInsideAFrameAnswersFromTheNextFrameOn) {
    HostState::setAdAvailable("ads_interstitial", true);
    bool quietInsideShow = false;
    // Shows from a timer, in the middle of a frame. The lambda refers to locals of this test, so
    // it has to fire before the test ends; frames(2) sees to that.
    Director::getInstance()->getScheduler()->schedule(
        [&](float) {
            AdsPlugin::show("ads_interstitial");
            quietInsideShow = listener.calls.empty();
        },
        this, 0, 0, 0, false, "show");
    frames(2);  // a timer scheduled between frames fires in frame 2
    EXPECT_TRUE(quietInsideShow);
    frames(60);
    EXPECT_EQ(listener.calls, (Calls{"3 willPresent ads_interstitial", "4 didPresent ads_interstitial",
                                     "54 willDismiss ads_interstitial", "55 didDismiss ads_interstitial"}));
}

TEST_F(AdsPluginTest, AvailabilityAndLoadAnswersComeFromTheHost) {
    HostState::setAdAvailable("ads_interstitialKid", true);
    HostState::setAdAvailable("ads_interstitial", false);
    EXPECT_TRUE(AdsPlugin::isAvailable("ads_interstitialKid"));
    EXPECT_FALSE(AdsPlugin::isAvailable("ads_interstitial"));
    EXPECT_FALSE(AdsPlugin::isAvailable("ads_interstitialBackup"));  // never named: no ad
    HostState::setAdAvailable("ads_interstitial", true);             // later in the scenario
    EXPECT_TRUE(AdsPlugin::isAvailable("ads_interstitial"));
    EXPECT_TRUE(traced(R"("kind":"ad","op":"isAvailable","unit":"ads_interstitialKid","result":true})"));
    EXPECT_TRUE(traced(R"("kind":"ad","op":"isAvailable","unit":"ads_interstitialBackup","result":false})"));

    // Two requests in frame 0 share one pump, so both answers arrive in frame 1, in the order of
    // the calls.
    AdsPlugin::cache("ads_interstitialBackup");
    AdsPlugin::cache("ads_interstitialKid");
    EXPECT_TRUE(listener.calls.empty());
    frames(3);
    EXPECT_EQ(listener.calls, (Calls{"1 failedToReceive ads_interstitialBackup no fill", "1 received ads_interstitialKid"}));
    EXPECT_TRUE(traced(R"("kind":"ad","op":"cache","unit":"ads_interstitialBackup","result":null})"));
}

TEST_F(AdsPluginTest, ShowWithoutAnAdOrOverAnotherFailsToPresent) {
    HostState::setAdAvailable("ads_rewarded", true);
    AdsPlugin::show("ads_rewardedBackup");  // no ad
    AdsPlugin::show("ads_rewarded");
    frames(1);
    // Called in frame 1, when the first timeline has sent only will present and so still counts as
    // a presentation. The refusal gets its own timeline, which answers in frame 2, after the first
    // one's did present because it was added later.
    AdsPlugin::show("ads_rewarded");  // the first is still up
    AdsPlugin::show("ads_bannerKid");  // banners are only recorded
    AdsPlugin::hide("ads_bannerKid");
    frames(2);
    EXPECT_EQ(listener.calls, (Calls{"1 failedToPresent ads_rewardedBackup no ad loaded", "1 willPresent ads_rewarded",
                                     "2 didPresent ads_rewarded", "2 failedToPresent ads_rewarded another ad is showing"}));
    EXPECT_TRUE(traced(R"("op":"show","unit":"ads_rewardedBackup","result":false})"));
    EXPECT_TRUE(traced(R"("op":"show","unit":"ads_rewarded","result":false})"));
    EXPECT_TRUE(traced(R"("op":"hide","unit":"ads_bannerKid","result":null})"));
}

TEST_F(AdsPluginTest, ListenerMayShowTheNextAdFromADismissal) {
    HostState::setAdAvailable("ads_interstitial", true);
    int shows = 0;
    listener.onDismiss = [&](const std::string& unit) {
        // Only the first dismissal shows another ad; without the count the ads would follow each
        // other for as long as frames run.
        if (++shows == 1) AdsPlugin::show(unit);
    };
    AdsPlugin::show("ads_interstitial");
    frames(120);
    // Two runs of four callbacks. The first ends in frame 53, where the hook calls show; the pump
    // has already removed that timeline, so the second starts in 54 and ends in 106.
    EXPECT_EQ(listener.calls.size(), 8u);
    EXPECT_EQ(listener.calls[4], "54 willPresent ads_interstitial");
    EXPECT_EQ(listener.calls[7], "106 didDismiss ads_interstitial");
}

TEST_F(AdsPluginTest, ManualModeLeavesEveryCallbackToTheScenario) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable("ads_rewarded", true);
    AdsPlugin::cache("ads_interstitial");
    AdsPlugin::show("ads_rewarded");
    frames(100);
    EXPECT_TRUE(listener.calls.empty());
    // Manual mode holds back the callbacks only; the trace still gives the show's result.
    EXPECT_TRUE(traced(R"("op":"show","unit":"ads_rewarded","result":true})"));

    struct Fire { const char* what; const char* argument; };
    const Fire fires[] = {
        {"loaded", ""}, {"failed", "no fill"}, {"will-present", ""}, {"reward", "5"},
        {"dismissed", ""}, {"failed-to-present", "timeout"},
    };
    std::string error;
    for (const Fire& f : fires) EXPECT_TRUE(AdsPlugin::fireCommand("ads_rewarded", f.what, f.argument, error)) << f.what;
    // All stamped 100, as fireCommand delivers at once and no frame runs in between. Six commands
    // give seven calls, since dismissed sends two.
    EXPECT_EQ(listener.calls, (Calls{"100 received ads_rewarded", "100 failedToReceive ads_rewarded no fill",
                                     "100 willPresent ads_rewarded", "100 reward ads_rewarded reward coins 5.000000",
                                     "100 willDismiss ads_rewarded", "100 didDismiss ads_rewarded",
                                     "100 failedToPresent ads_rewarded timeout"}));

    EXPECT_FALSE(AdsPlugin::fireCommand("ads_rewarded", "reward", "lots", error));
    EXPECT_EQ(error, "reward amount 'lots' is not a number");
    EXPECT_FALSE(AdsPlugin::fireCommand("ads_rewarded", "clicked", "", error));
    EXPECT_EQ(error, "unknown ads callback 'clicked'");
}

TEST_F(AdsPluginTest, HandFiredDismissalEndsTheDefaultPresentation) {
    HostState::setAdAvailable("ads_interstitial", true);
    AdsPlugin::show("ads_interstitial");
    frames(10);
    std::string error;
    // The ad has been up since frame 2 and would close in 52. The did dismiss fired here removes
    // its timeline, so the 100 frames that follow add nothing to the four calls.
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_interstitial", "dismissed", "", error));
    frames(100);
    EXPECT_EQ(listener.calls, (Calls{"1 willPresent ads_interstitial", "2 didPresent ads_interstitial",
                                     "10 willDismiss ads_interstitial", "10 didDismiss ads_interstitial"}));
}

TEST_F(AdsPluginTest, UnitsNeedTheInitialisedPlugin) {
    AdsPlugin::reset();
    // reset dropped the listener too. It is set again so that an empty list shows the refusal and
    // not just the lack of a listener.
    AdsPlugin::setListener(&listener);
    HostState::setAdAvailable("ads_interstitial", true);
    LogCapture logs;
    EXPECT_FALSE(AdsPlugin::isAvailable("ads_interstitial"));
    AdsPlugin::show("ads_interstitial");
    AdsPlugin::cache("ads_interstitial");
    frames(80);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(logs.contains("ads: show(ads_interstitial) before the plug-in was initialised"));

    AdsPlugin::init();
    AdsPlugin::initGeneric();
    EXPECT_TRUE(traced(R"("kind":"ad","op":"init","unit":"admob","result":true})"));
    EXPECT_TRUE(traced(R"("kind":"ad","op":"init","unit":"ads","result":true})"));
    EXPECT_TRUE(AdsPlugin::isAvailable("ads_interstitial"));
}

TEST_F(AdsPluginTest, ResetDropsWhatWasPending) {
    HostState::setAdAvailable("ads_interstitial", true);
    AdsPlugin::show("ads_interstitial");
    frames(1);
    // After frame 1 the ad is half way: its timeline and the next pump are both waiting. reset
    // drops the timeline, and the pump finds its generation outdated. The new show counts from
    // frame 1, so its calls fall in 2, 3, 53 and 54.
    AdsPlugin::reset();
    AdsPlugin::init();
    AdsPlugin::setListener(&listener);
    listener.calls.clear();
    AdsPlugin::show("ads_interstitial");  // not refused: the first one is gone
    frames(60);
    EXPECT_EQ(listener.calls, (Calls{"2 willPresent ads_interstitial", "3 didPresent ads_interstitial",
                                     "53 willDismiss ads_interstitial", "54 didDismiss ads_interstitial"}));
}

}  // namespace

// The host's screen hears a shown ad come and go, on its own timeline and
// when the scenario fires the callbacks, with no listener set too.
TEST_F(AdsPluginTest, ScreenObserverSeesAnAdComeAndGo) {
    Calls screen;
    AdsPlugin::setScreenObserver([&screen](const std::string& unit, bool onScreen) {
        screen.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + (onScreen ? " up " : " down ") +
                         unit);
    });
    HostState::setAdAvailable("ads_interstitial", true);
    AdsPlugin::show("ads_interstitial");
    frames(60);
    // Did present is not reported. The two downs come from will dismiss in 52 and did dismiss in
    // 53.
    EXPECT_EQ(screen, (Calls{"1 up ads_interstitial", "52 down ads_interstitial", "53 down ads_interstitial"}));

    screen.clear();
    AdsPlugin::setListener(nullptr);
    std::string error;
    // No show of this unit came before, and the observer is told all the same, since fire needs no
    // timeline.
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_rewardedKid", "will-present", "", error));
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_rewardedKid", "failed-to-present", "timeout", error));
    EXPECT_EQ(screen, (Calls{"60 up ads_rewardedKid", "60 down ads_rewardedKid"}));
    // The observer refers to the local screen and reset keeps it, so without this line later tests
    // would call into a destroyed vector.
    AdsPlugin::setScreenObserver(nullptr);
}
