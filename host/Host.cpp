/*
 * Runs a game from launch to exit on a clock that moves by frame lengths, not by real time. Calls
 * go in order: start prepares folders, trace, clock and seed, launch makes the application and
 * runs the first frame, and runFrames or runFor repeat step. Input is handed to the director's
 * queue and taken up by later frames. Much of the state lives in engine singletons, so shutDown,
 * also called by the destructor, has to empty them in a fixed order.
 */
#include "Host.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "GameFactory.h"
#include "SceneProbe.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "hostapi/StateRegistry.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Random.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/events/InputQueue.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "network/HttpClient.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/CpuRenderer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

InputQueue& input() { return *Director::getInstance()->getInputQueue(); }

std::string withSlash(const std::string& path) { return path.empty() || path.back() == '/' ? path : path + "/"; }

bool makeFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder itself is asked for, not the result of creating it: create_directories returns
    // false for a folder that already exists, which is fine here.
    if (fs::is_directory(path, ec)) return true;
    error = "cannot make the folder " + path;
    return false;
}

std::string freshFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tooth-writable-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X letters, so it needs a writable buffer that ends
    // in a null. When it fails the result is an empty string, which prepareFolders turns into an
    // error.
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : "";
}

std::string glAttributes(const Application::GLContextAttrs& a) {
    return "{\"red\":" + std::to_string(a.redBits) + ",\"green\":" + std::to_string(a.greenBits) +
           ",\"blue\":" + std::to_string(a.blueBits) + ",\"alpha\":" + std::to_string(a.alphaBits) +
           ",\"depth\":" + std::to_string(a.depthBits) + ",\"stencil\":" + std::to_string(a.stencilBits) +
           ",\"samples\":" + std::to_string(a.multisamplingCount) + "}";
}

}  // namespace

Host::Host(const Options& options) : options_(options) {}

Host::~Host() { shutDown(); }

bool Host::start(std::string& error) {
    if (!prepareFolders(error)) return false;
    // Set before the steps that can still fail, so a start that stops halfway is torn down by
    // shutDown. If the folders fail, nothing else has been set up and shutDown does nothing.
    started_ = true;
    MainThreadQueue::getInstance().setMainThread();
    Log::setEchoToStderr(true);
    // The director installs its own trace clock when first made; the host's
    // replaces it below.
    Director::getInstance();
    if (!startTrace()) {
        error = "cannot write the trace file " + options_.tracePath();
        return false;
    }
    // Clock, seed and settings are in place before launch, so the application's constructor and
    // launch hook already see them.
    Clock::setStartTimeMillis(options_.clockMillis, options_.clockOffsetMinutes);
    Random::seed(options_.seed);
    for (const auto& setting : options_.settings) Settings::set(setting.first, setting.second);
    // Taken from the current folder, as --out and --writable are.
    std::error_code ec;
    const std::string resources = fs::absolute(options_.resources, ec).string();
    if (ec || !fs::is_directory(resources, ec)) {
        error = "the resource folder " + options_.resources + " does not exist";
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(resources);
    files->setWritablePath(writable_);
    // Nothing leaves the machine: only canned answers reach the game.
    HttpClient::getInstance()->setNetworkEnabled(false);
    return true;
}

bool Host::prepareFolders(std::string& error) {
    if (!makeFolder(options_.out, error)) return false;
    fs::path trace(options_.tracePath());
    if (trace.has_parent_path() && !makeFolder(trace.parent_path().string(), error)) return false;
    if (options_.writable.empty()) {
        writable_ = freshFolder();
        // Marks a folder made here for removal in shutDown. A folder named in the options is kept
        // after the run.
        ownsWritable_ = !writable_.empty();
        if (writable_.empty()) {
            error = "cannot make a fresh writable folder";
            return false;
        }
    } else {
        writable_ = options_.writable;
        if (!makeFolder(writable_, error)) return false;
    }
    std::error_code ec;
    // Made absolute so that the path, which shutDown uses again to remove the folder, still holds
    // if the current folder changes.
    writable_ = withSlash(fs::absolute(writable_, ec).string());
    return true;
}

bool Host::startTrace() {
    if (!Trace::openFile(options_.tracePath())) return false;
    Trace::setListener([this](const std::string& line) { watch_.add(line); });
    // The trace asks for the time through this hook, so lines recorded by the launch hook carry
    // frame 0 and 0 seconds.
    Trace::setClock([this](long long& frame, double& seconds) {
        frame = frame_;
        seconds = seconds_;
    });
    return true;
}

void Host::recordApp(const char* op) { Trace::record("app", {{"op", op}}); }

bool Host::launch(std::string& error) {
    // The renderer hooks itself into the frame loop (render textures are
    // drawn at the end of each frame) and takes the window size as it is now.
    CpuRenderer::getInstance();
    Application* app = createGameApplication();
    if (!app) {
        error = "the game made no application object";
        return false;
    }
    app->initGLContextAttrs();
    Trace::record("app", {{"op", "launch"}, {"gl", TraceValue::json(glAttributes(Application::getGLContextAttrs()))}});
    // Set before the launch hook runs, so isLaunched is true inside it and stays true even when it
    // refuses.
    launched_ = true;
    if (!app->applicationDidFinishLaunching()) {
        error = "the application's launch hook returned false";
        return false;
    }
    step();
    return true;
}

// The one place where time moves. The clock advances by the length of the frame before, so with
// 0.02 s frames the first three start at 0, 0.02 and 0.04.
void Host::step() {
    Director* director = Director::getInstance();
    if (frame_ > 0) {
        seconds_ += nextStep_;
        Clock::advance(nextStep_);
    }
    ++frame_;
    // Read before the game runs: a frame that changes the interval still lasts the old one, and
    // the new length counts from the next frame.
    nextStep_ = director->getAnimationInterval();
    if (!background_ && !hasEnded()) director->mainLoop();
    // The frame in which the game ends the app also purges its scenes.
    if (director->isEnded()) director->mainLoop();
    if (frameObserver_) frameObserver_();
}

void Host::runFrames(long long count) {
    // The end is tested before each frame, so a game that ends partway leaves the rest of the
    // count unrun.
    for (long long i = 0; i < count && !hasEnded(); ++i) step();
}

void Host::runFor(double seconds) {
    if (seconds <= 0) return;
    double interval = Director::getInstance()->getAnimationInterval();
    // At 0.02 s a frame, 1 s gives 50 frames, while 0.005 s rounds to 0 and is raised to 1. The
    // interval is read once, so a change during these frames does not alter the count.
    runFrames(std::max(1LL, std::llround(seconds / interval)));
}

bool Host::hasEnded() const { return Director::getInstance()->isEnded(); }

void Host::enterBackground() {
    recordApp("background");
    // From here step keeps counting time but no longer runs the director. The flag is set before
    // the hook is called.
    background_ = true;
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Host::enterForeground() {
    recordApp("foreground");
    background_ = false;
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Host::touchDown(int id, const Vec2& at) {
    // The set holds the ids now down, so freeTouchId can avoid them; touchUp and touchCancel take
    // them out.
    touches_.insert(id);
    input().touchDown(id, at);
}

void Host::touchMove(int id, const Vec2& at) { input().touchMove(id, at); }

void Host::touchUp(int id, const Vec2& at) {
    touches_.erase(id);
    input().touchUp(id, at);
}

void Host::touchCancel(int id) {
    touches_.erase(id);
    input().touchCancel(id);
}

// Gives the lowest id not in use: with 0 and 2 down it is 1. The id is not reserved, so a second
// call before touchDown gives the same one.
int Host::freeTouchId() const {
    int id = 0;
    while (touches_.count(id)) ++id;
    return id;
}

void Host::backKey() { input().keyReleased(KeyCode::KEY_BACK); }

void Host::acceleration(double x, double y, double z) { input().acceleration(x, y, z); }

std::vector<NodeInfo> Host::stageNodes() const {
    std::vector<const Node*> roots;
    for (Node* root : Director::getInstance()->getStageRoots()) roots.push_back(root);
    return SceneProbe::collect(roots);
}

std::string Host::mainLayerClass() const { return Director::getInstance()->getRunningSceneClassName(); }

std::string Host::outputPath(const std::string& name) const {
    // With out "run" and the name "a/b.png" this gives run/a/b.png, and the folder run/a is made.
    fs::path path = fs::path(options_.out) / name;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return path.string();
}

// Everything the run made is released, so leak checks see a clean exit.
void Host::shutDown() {
    // Makes a second call harmless, and leaves the singletons alone when start never got past the
    // folders.
    if (!started_) return;
    started_ = false;
    // Results still on their way (HTTP answers, decoded pictures) are handed
    // over while the scenes that asked for them are alive; then the scenes go.
    HttpClient::getInstance()->shutdown();
    MainThreadQueue::getInstance().shutdown();
    Director::getInstance()->reset();
    Application::destroyInstance();
    AutoreleasePool::getInstance().clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    UserDefault::destroyInstance();
    // Drained again for objects that the releases since the first drain may have put in the pool.
    AutoreleasePool::getInstance().clear();
    // The listener points into this host, so it must go before the host does. It is kept until now
    // so that lines recorded during the teardown are still watched.
    Trace::setListener(nullptr);
    Trace::closeFile();
    Settings::clear();
    StateRegistry::clear();
    HostState::reset();
    // The folder goes last, after the store and the other users of the writable path have been
    // shut down.
    if (ownsWritable_) {
        std::error_code ec;
        fs::remove_all(writable_, ec);
    }
}

}  // namespace engine
