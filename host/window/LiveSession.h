#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "FramePacer.h"

union SDL_Event;

namespace engine {

class Host;
class LiveWindow;
class SdlSound;
class Image;

// A run shown live in a desktop window. Once started, every frame the host
// runs is paced to the wall clock (the virtual clock follows it; late frames
// are run but not shown, their count on stderr) and shown; the scenario plays
// first, then takeOver() hands the game to the person at the desktop:
// - left mouse button: one finger (down, move, up; leaving the window
//   cancels); right button: a second finger;
// - Escape or Backspace: the back key; arrow keys: tilt (accelerometer);
//   S: a shake; B: to the background and back; F12: a screenshot of the
//   window into --out.
// Sound goes to SDL audio unless muted; a full-screen ad is a plain panel
// naming its unit. Nothing of this reaches the game's trace or log.
class LiveSession {
public:
    explicit LiveSession(Host& host);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // SDL's video (and audio unless muted), the frame size of --window=WxH,
    // and the hooks into the host, the audio engine and the ads plug-in.
    // False with a message when no display can be used.
    bool start(std::string& error);
    // Input from the desktop drives the game until the window is closed or
    // the game ends the app. Exit status: 0, or 2 when the window failed.
    int takeOver();
    // From now on desktop input reaches the game (takeOver does this).
    void acceptInput() { acceptingInput_ = true; }

    // The next shown frame is read back from the window and written as PNG
    // under --out (F12 asks for "window-<frame>.png").
    void requestScreenshot(const std::string& name) { screenshotName_ = name; }
    // The path of the last screenshot written, empty before any.
    const std::string& lastScreenshot() const { return lastScreenshot_; }
    bool isClosed() const { return closed_; }
    bool hasFailed() const { return failed_; }
    const SdlSound* sound() const { return sound_.get(); }

private:
    // False when SDL fell back to a driver that shows nothing.
    static bool showsOnADisplay();
    void onFrame();
    bool openWindow();
    void show();
    void writeScreenshot(const Image& shown);
    void pollEvents();
    void handle(const SDL_Event& event);
    void mouseButton(int button, bool down, int x, int y);
    void mouseMotion(int x, int y);
    void cancelTouches();
    void key(int code, bool down);
    void sendTilt();
    void toggleBackground();
    double now() const;
    void reportSkips(bool final);

    Host& host_;
    std::unique_ptr<LiveWindow> window_;
    std::unique_ptr<SdlSound> sound_;
    FramePacer pacer_;
    std::chrono::steady_clock::time_point epoch_;
    bool started_ = false;
    bool acceptingInput_ = false;
    bool closed_ = false;
    bool failed_ = false;
    std::string adUnit_;
    std::string screenshotName_;
    std::string lastScreenshot_;
    std::map<int, int> fingers_;  // mouse button -> touch id
    int tiltX_ = 0;
    int tiltY_ = 0;
    int shakeFramesLeft_ = 0;
    long long skipsReported_ = 0;
    double nextSkipReport_ = 0;
};

}  // namespace engine
