/*
 * Shows the frames the host runs in a desktop window, keeps them to the wall clock and turns mouse
 * and keyboard events into touches, keys and accelerometer readings. start() sets up SDL, optional
 * sound and the hooks; the window itself opens in the first onFrame(). The host calls onFrame()
 * after a frame, and pacing, drawing, sleeping and event polling happen inside that call.
 * takeOver() lets input through and keeps asking for frames until closed_ or failed_, set inside
 * the callback, or the end of the app stops it.
 */
#include "LiveSession.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "Host.h"
#include "LiveWindow.h"
#include "SdlSound.h"
#include "audio/AudioEngine.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "platform/Device.h"
#include "plugins/AdsPlugin.h"
#include "render/SceneCapture.h"

namespace engine {
namespace {

// Accelerometer readings in g: a device lying flat, tilted by an arrow key,
// and shaken (alternating for a few frames).
constexpr double kTilt = 0.5;
constexpr double kShake = 2.5;
constexpr int kShakeFrames = 6;

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

LiveSession::LiveSession(Host& host) : host_(host) {}

// The hooks go first, since they capture this session or point at sound_, which must not be called
// once freed. Sound and window are then destroyed before SDL_Quit(), while SDL is still up for
// their own cleanup. A session whose SDL_Init() failed has nothing to undo.
LiveSession::~LiveSession() {
    if (!started_) return;
    reportSkips(true);
    host_.setFrameObserver(nullptr);
    AudioEngine::setOutput(nullptr);
    AdsPlugin::setScreenObserver(nullptr);
    sound_.reset();
    window_.reset();
    SDL_Quit();
}

// Without a display SDL falls back to drivers that draw nowhere; a window
// nobody sees would spin until killed. Asked for by name, they are fine.
bool LiveSession::showsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return false;
    const bool drawsNowhere = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !drawsNowhere || (asked && std::strcmp(asked, driver) == 0);
}

bool LiveSession::start(std::string& error) {
    // Leaving the window while a button is held cancels the touch.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for --window: ") + SDL_GetError();
        return false;
    }
    // Set before the remaining checks, so that a start refused below still gets its SDL_Quit() in
    // the destructor.
    started_ = true;
    if (!showsOnADisplay()) {
        error = std::string("no display for --window: SDL found none and fell back to its '") +
                SDL_GetCurrentVideoDriver() + "' driver, which shows nothing (set DISPLAY, or SDL_VIDEODRIVER)";
        return false;
    }
    const Options& options = host_.options();
    if (options.windowWidth > 0) {
        Size size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
        Device::setFrameSize(size);
        Director::getInstance()->setFrameSize(size);
    }
    if (!options.mute) {
        std::string soundError;
        sound_ = std::make_unique<SdlSound>();
        if (!sound_->open(soundError)) {
            std::fprintf(stderr, "window: playing without sound (%s)\n", soundError.c_str());
            sound_.reset();
        } else {
            AudioEngine::setOutput(sound_.get());
        }
    }
    // A close notice clears the panel only for the unit on show: if A opens, then B, a late close
    // of A leaves B's name in place.
    AdsPlugin::setScreenObserver([this](const std::string& unit, bool onScreen) {
        if (onScreen) adUnit_ = unit;
        else if (adUnit_ == unit) adUnit_.clear();
    });
    epoch_ = std::chrono::steady_clock::now();
    host_.setFrameObserver([this] { onFrame(); });
    return true;
}

double LiveSession::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

int LiveSession::takeOver() {
    acceptInput();
    while (!closed_ && !failed_ && !host_.hasEnded()) host_.runFrames(1);
    return failed_ ? 2 : 0;
}

// The size is that of the director's frame at the first onFrame(). A failure sets failed_, so
// later frames do not try again and takeOver() returns 2.
bool LiveSession::openWindow() {
    Size frame = Director::getInstance()->getWinSize();
    window_ = std::make_unique<LiveWindow>();
    std::string error;
    if (!window_->open(static_cast<int>(frame.width), static_cast<int>(frame.height), "tooth host", error)) {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        window_.reset();
        failed_ = true;
        return false;
    }
    // The pacer starts only once the window is up, so the time spent opening it does not count as
    // lateness.
    pacer_.start(now());
    nextSkipReport_ = now() + 1;
    return true;
}

// After every frame the host ran: show it unless late, wait for the next
// one's time, then take what the desktop sent for the next frame.
void LiveSession::onFrame() {
    if (failed_ || closed_) return;
    if (!window_ && !openWindow()) return;
    FramePacer::Decision decision = pacer_.afterFrame(now(), Director::getInstance()->getAnimationInterval());
    if (decision.show) show();
    // The clock is read again after show(), so drawing time comes out of the sleep: with the next
    // frame due at 0.020 s and drawing done at 0.015 s, it sleeps 0.005 s.
    const double wait = decision.nextDue - now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    reportSkips(false);
    // The count drops before it is used, so a shake of 6 gives five readings on x, +2.5, -2.5,
    // +2.5, -2.5, +2.5, for counts 5 to 1; at 0 the arrow keys' tilt is sent again. In the
    // background the count stands still and the shake goes on later.
    if (shakeFramesLeft_ > 0 && !host_.isInBackground() && !host_.hasEnded()) {
        --shakeFramesLeft_;
        if (shakeFramesLeft_ == 0) sendTilt();
        else host_.acceleration(shakeFramesLeft_ % 2 ? kShake : -kShake, 0, -1);
    }
    pollEvents();
}

void LiveSession::show() {
    Size frame = Director::getInstance()->getWinSize();
    Image* picture = SceneCapture::renderRunningScene(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!picture) return;
    if (screenshotName_.empty()) {
        window_->present(*picture, adUnit_);
    } else {
        Image* shown = Image::create();
        shown->retain();
        window_->present(*picture, adUnit_, shown);
        writeScreenshot(*shown);
        shown->release();
    }
    picture->release();
}

void LiveSession::writeScreenshot(const Image& shown) {
    const std::string path = host_.outputPath(screenshotName_);
    // Cleared before encoding, so a failed screenshot is reported once and not retried on the next
    // frame. An image left empty by a failed read back ends in the same message.
    screenshotName_.clear();
    std::vector<unsigned char> bytes = shown.isEmpty() ? std::vector<unsigned char>() : shown.encodePng(false);
    if (bytes.empty() || !writeBytes(path, bytes)) {
        std::fprintf(stderr, "window: cannot write the screenshot %s\n", path.c_str());
        return;
    }
    lastScreenshot_ = path;
    std::fprintf(stderr, "window: screenshot %s\n", path.c_str());
}

// The pacer's count is a running total, so the periodic line prints the difference: 12 skipped
// with 5 already reported gives 7. It looks at most once a second and stays quiet when nothing was
// added; the final call prints the totals instead.
void LiveSession::reportSkips(bool final) {
    const long long skipped = pacer_.skippedFrames();
    if (final) {
        if (skipped > 0 || pacer_.restarts() > 0)
            std::fprintf(stderr, "window: %lld frames skipped in all, %lld stalls given up\n", skipped,
                         pacer_.restarts());
        return;
    }
    if (now() < nextSkipReport_) return;
    nextSkipReport_ = now() + 1;
    if (skipped == skipsReported_) return;
    std::fprintf(stderr, "window: the machine is late: %lld frames skipped in the last second\n",
                 skipped - skipsReported_);
    skipsReported_ = skipped;
}

void LiveSession::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

// Quitting is checked before the input gate, so the window can be closed while the scenario still
// plays. Other events that come before acceptInput() are taken off the queue and dropped, not
// saved for later.
void LiveSession::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
    }
    if (!acceptingInput_ || host_.hasEnded()) return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION: mouseMotion(event.motion.x, event.motion.y); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) cancelTouches();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat) key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    default: break;
    }
}

// A press must start inside the window, but a release is not tested for that, since the touch it
// ends already exists. A release with no entry in fingers_, such as after a cancel, sends nothing.
void LiveSession::mouseButton(int button, bool down, int x, int y) {
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return;
    if (!window_ || host_.isInBackground()) return;
    const Vec2 at = window_->fit().toFrame(x, y);
    auto held = fingers_.find(button);
    if (down && held == fingers_.end() && window_->fit().inside(x, y)) {
        const int id = host_.freeTouchId();
        fingers_[button] = id;
        host_.touchDown(id, at);
    } else if (!down && held != fingers_.end()) {
        host_.touchUp(held->second, at);
        fingers_.erase(held);
    }
}

void LiveSession::mouseMotion(int x, int y) {
    if (fingers_.empty() || !window_) return;
    if (!window_->fit().inside(x, y)) {
        cancelTouches();
        return;
    }
    const Vec2 at = window_->fit().toFrame(x, y);
    for (const auto& finger : fingers_) host_.touchMove(finger.second, at);
}

void LiveSession::cancelTouches() {
    for (const auto& finger : fingers_) host_.touchCancel(finger.second);
    fingers_.clear();
}

// The back key acts on release and the letter keys on press; arrows act on both, as a release
// levels their axis. Left and Up together give (-0.5, 0.5, -1).
void LiveSession::key(int code, bool down) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE:
        if (!down && !host_.isInBackground()) host_.backKey();
        return;
    case SDLK_LEFT: tiltX_ = down ? -1 : 0; break;
    case SDLK_RIGHT: tiltX_ = down ? 1 : 0; break;
    case SDLK_UP: tiltY_ = down ? 1 : 0; break;
    case SDLK_DOWN: tiltY_ = down ? -1 : 0; break;
    case SDLK_s:
        if (down) shakeFramesLeft_ = kShakeFrames;
        return;
    case SDLK_b:
        if (down) toggleBackground();
        return;
    case SDLK_F12:
        if (down) requestScreenshot("window-" + std::to_string(host_.frame()) + ".png");
        return;
    default: return;
    }
    sendTilt();
}

void LiveSession::sendTilt() {
    if (host_.isInBackground()) return;
    host_.acceleration(tiltX_ * kTilt, tiltY_ * kTilt, -1);
}

void LiveSession::toggleBackground() {
    if (host_.isInBackground()) {
        host_.enterForeground();
        return;
    }
    // Must come before entering the background: mouseButton() ignores releases there, so a held
    // finger would otherwise stay down in the game.
    cancelTouches();
    host_.enterBackground();
}

}  // namespace engine
