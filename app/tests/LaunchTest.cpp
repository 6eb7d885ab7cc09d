/*
 * Checks what happens at launch: how screen density and width become a layout, and how that
 * layout, the plugins, the director and the thread count are set up. The layout is tested alone
 * against a table of devices. The launch tests then set a device, create the real application
 * through launchOn and read the results from the objects it fills. These are shared by the whole
 * process, so TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "AppTestSupport.h"
#include "app/GameApplication.h"
#include "app/LaunchLayout.h"
#include "app/Loading.h"
#include "base/Log.h"
#include "base/ThreadCount.h"
#include "core/director/Director.h"
#include "hostapi/Settings.h"
#include "hostapi/StateRegistry.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "plugins/AdsPlugin.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/Lib.h"
#include "services/MivoManager.h"

using namespace engine;

namespace {

struct LaunchCase {
    int dpi;
    float width;
    float scale;
    // Banner height and gap share one value: ten times the scale, cut to a whole number, so 0.96
    // gives 9 and 2.25 gives 22.
    int bannerAndGap;
    int buttonHeight;
    // Ten times the scale as well, but with its fraction kept: 1.08 gives 10.8.
    float adsHeight;
};

// The documented devices, then the edges of each rule. 641 pixels at 288 DPI
// makes s the float just below 1.08: the button height truncates to 107.
const LaunchCase kLaunchCases[] = {
    {480, 1080, 1.5f, 15, 150, 15.0f},  {240, 800, 0.96f, 9, 96, 9.6f},   {320, 1600, 2.0f, 20, 200, 20.0f},
    {160, 600, 0.8f, 8, 80, 8.0f},      {288, 640, 0.9f, 9, 90, 9.0f},    {288, 641, 1.08f, 10, 107, 10.8f},
    {320, 1500, 1.0f, 10, 100, 10.0f},  {320, 1501, 2.0f, 20, 200, 20.0f}, {100, 600, 0.8f, 8, 80, 8.0f},
    {100, 700, 0.96f, 9, 96, 9.6f},     {240, 1501, 2.0f, 20, 200, 20.0f}, {720, 1600, 2.25f, 22, 225, 22.5f},
    {640, 2000, 2.0f, 20, 200, 20.0f},
};

}  // namespace

TEST(LaunchLayoutTest, ScaleAndDerivedSizesFollowDpiAndFrameWidth) {
    for (const LaunchCase& c : kLaunchCases) {
        // Names the row in a failure message, as the checks below are the same lines for each
        // device.
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, " << c.width << " px");
        const LaunchLayout layout = LaunchLayout::fromDevice(c.dpi, c.width);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.bannerHeight, c.bannerAndGap);
        EXPECT_EQ(layout.gap, c.bannerAndGap);
        EXPECT_EQ(layout.buttonHeight, c.buttonHeight);
        EXPECT_FLOAT_EQ(layout.adsHeight, c.adsHeight);
    }
}

class LaunchHookTest : public AppTest {
protected:
    // The application goes first, then what its launch has set; the frame size returns to 750 x
    // 1334 so that later tests do not inherit a launch's size. The base reset runs last.
    void TearDown() override {
        Application::destroyInstance();
        AdsPlugin::reset();
        AnalyticsPlugin::reset();
        Device::reset();
        Settings::clear();
        ThreadCount::unset();
        Director::getInstance()->setFrameSize(Size(750, 1334));
        AppTest::TearDown();
    }

    // Density and sizes are set before the application exists, because the launch derives its
    // layout from them. A failed ASSERT leaves this helper but does not stop the test that called
    // it.
    void launchOn(int dpi, float width, float height) {
        Device::setDPI(dpi);
        Device::setFrameSize(Size(width, height));
        Director::getInstance()->setFrameSize(Size(width, height));
        Application* app = createGameApplication();
        ASSERT_EQ(Application::getInstance(), app);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }
};

TEST_F(LaunchHookTest, HandsTheLayoutToTheManagerAndLibThenRunsTheLoadingScene) {
    // Both values differ from what the launch is expected to set, so the checks below show that it
    // changed them.
    Director::getInstance()->setDisplayStats(true);
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    launchOn(288, 641, 1200);

    EXPECT_TRUE(AnalyticsPlugin::isInitialized());
    EXPECT_TRUE(AdsPlugin::isInitialized());
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    // 0.02 s a frame, that is 50 frames a second.
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 0.02);

    MivoManager* manager = MivoManager::getInstance();
    EXPECT_EQ(manager->getAdsBanerHValue(), 10);
    EXPECT_EQ(manager->getGapValue(), 10);
    EXPECT_FLOAT_EQ(manager->getScaleValue(), 1.08f);
    // The edge row of the table again, now through the whole launch: 641 pixels at 288 DPI give
    // 107, not 108, also in the manager and in the state file.
    EXPECT_EQ(manager->getBtnHValue(), 107);
    EXPECT_NEAR(Lib::ads_height, 10.8f, 1e-5f);
    EXPECT_EQ(Lib::window_object.width, 641);
    EXPECT_EQ(Lib::window_object.height, 1200);

    // What the host's state file shows of the launch.
    rapidjson::Document state;
    state.Parse(StateRegistry::toJson().c_str());
    ASSERT_TRUE(state.IsObject());
    EXPECT_EQ(state["MivoManager::getBtnHValue"].GetInt(), 107);
    EXPECT_NEAR(state["Lib::ads_height"].GetDouble(), 10.8, 1e-5);
    EXPECT_EQ(state["Lib::window_object"][0].GetDouble(), 641);

    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningSceneClassName(), "Loading");
}

TEST_F(LaunchHookTest, BackgroundStopsTheFrameLoopAndForegroundStartsIt) {
    launchOn(320, 750, 1334);
    Application* app = Application::getInstance();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

// The "engine.threads" setting reaches the engine at launch; a value that is
// not a count is logged and changes nothing.
TEST_F(LaunchHookTest, TheThreadSettingSetsTheEnginesThreadCount) {
    const struct {
        const char* value;
        int threads;
        bool logged;
    } cases[] = {{"3", 3, false}, {"0", ThreadCount::automatic(), false}, {"1", 1, false}, {"many", 7, true},
                 {"-2", 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Seven marks the count as untouched: "many" and "-2" must leave it at 7, while "3", "0"
        // and "1" replace it.
        ThreadCount::set(7);
        Settings::set("engine.threads", c.value);
        // A new capture for each case, so a message logged for an earlier value cannot count for
        // this one.
        LogCapture log;
        launchOn(320, 750, 1334);
        EXPECT_EQ(ThreadCount::threads(), c.threads);
        EXPECT_EQ(log.contains("engine.threads"), c.logged);
        // The next round creates an application of its own, so this one has to go first.
        Application::destroyInstance();
    }
}
