/*
 * Launches the game in a fixed order: leftovers of broken writes are removed, plugins and the
 * thread count are set up, the frame loop and the layout values follow, and the loading scene runs
 * last. The layout goes out through MivoManager and the static fields of Lib, which scenes read
 * later. Going to the background stops the director's animation, and coming back starts it again.
 */
#include "app/GameApplication.h"

#include "app/LaunchLayout.h"
#include "app/Loading.h"
#include "base/Log.h"
#include "base/ThreadCount.h"
#include "core/director/Director.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "plugins/AdsPlugin.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/LibStateProvider.h"
#include "services/MivoManager.h"

using namespace engine;

namespace {

constexpr double kFrameInterval = 0.02;  // 50 frames a second

}  // namespace

void GameApplication::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    // A photo or asset write killed halfway leaves its temporary file behind.
    FileUtils::getInstance()->removeInterruptedWrites();
    initPlugins();
    setUpThreads();
    // There is no GL view to make here: the window is the frame the engine
    // was given.
    setUpFrameLoop();
    // Must come before the first scene is made: Loading::init() works out its top margin from
    // Lib::window_object, which is filled here.
    handOverLayout();
    LibStateProvider::install();
    Director::getInstance()->runWithScene(Loading::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

void GameApplication::initPlugins() {
    AnalyticsPlugin::init();
    AdsPlugin::init();
    AdsPlugin::initGeneric();
}

void GameApplication::setUpThreads() {
    const std::string text = GameSettings::get(GameSettings::kThreads);
    // No setting keeps the engine's own count without a word; text that does not parse keeps it
    // too, but is logged.
    if (text.empty()) return;
    int count = 0;
    if (ThreadCount::parse(text, count)) ThreadCount::set(count);
    else log("setting %s=%s is not a thread count; the count stays as it was", GameSettings::kThreads, text.c_str());
}

void GameApplication::setUpFrameLoop() {
    Director* director = Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
}

void GameApplication::handOverLayout() {
    const Size frame = Director::getInstance()->getFrameSize();
    // One scale feeds four of the values. 400 DPI on a frame 1080 wide gives 1.25, so the banner
    // and the gap are 12, the button is 125, and Lib::ads_height keeps its fraction as 12.5.
    const LaunchLayout layout = LaunchLayout::fromDevice(Device::getDPI(), Director::getInstance()->getVisibleSize().width);
    MivoManager* manager = MivoManager::getInstance();
    manager->setAdsBanerHValue(layout.bannerHeight);
    manager->setGapValue(layout.gap);
    manager->setScaleValue(layout.scale);
    manager->setBtnHValue(layout.buttonHeight);
    Lib::ads_height = layout.adsHeight;
    Lib::window_object = frame;
}

engine::Application* createGameApplication() {
    log("createGameApplication: making the game's application object");
    return new GameApplication();
}
