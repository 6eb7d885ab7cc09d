#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NodeInfo.h"
#include "Options.h"
#include "TraceWatch.h"
#include "base/Vec2.h"

namespace engine {

class Application;

// Plays the Android host's part around the game's application object: sets up
// folders, clock, random seed, settings and the trace; launches the app; runs
// the frame loop; moves the app to the background and back; tears everything
// down at the end.
//
// Time: a frame is one Director::mainLoop call and lasts the director's
// animation interval (0.02 s unless the game changes it); after each frame the
// platform clock moves on by that much. Trace lines carry the host's frame
// number and seconds since launch: the launch hook runs at frame 0, the first
// frame is frame 1 at t 0. In the background the frame steps go on (the frame
// number and the clock advance) but the director is not run, so the game
// neither updates nor drains its task queue until the app is in front again.
class Host {
public:
    explicit Host(const Options& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Folders, trace, clock, seed, settings. False with a message.
    bool start(std::string& error);
    // The app's launch hook and the first frame. False with a message when
    // the launch hook refuses.
    bool launch(std::string& error);
    void runFrames(long long count);
    // Frames lasting `seconds` at the current interval (at least one for any
    // positive time).
    void runFor(double seconds);
    void enterBackground();
    void enterForeground();
    // The game ended the app (Director::end); no more frames run.
    bool hasEnded() const;
    bool isInBackground() const { return background_; }
    // Called after every frame (a live window shows it and keeps time).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // Input, delivered at the next frame.
    void touchDown(int id, const Vec2& at);
    void touchMove(int id, const Vec2& at);
    void touchUp(int id, const Vec2& at);
    void touchCancel(int id);
    int freeTouchId() const;
    void backKey();
    void acceleration(double x, double y, double z);

    // The nodes on stage in drawing order, back-most first (see SceneProbe).
    std::vector<NodeInfo> stageNodes() const;
    std::string mainLayerClass() const;

    // A file name under --out as a full path; its folders are made.
    std::string outputPath(const std::string& name) const;
    TraceWatch& traceWatch() { return watch_; }
    const Options& options() const { return options_; }
    long long frame() const { return frame_; }
    double seconds() const { return seconds_; }
    bool isLaunched() const { return launched_; }

private:
    bool prepareFolders(std::string& error);
    bool startTrace();
    void step();
    void shutDown();
    void recordApp(const char* op);

    Options options_;
    std::string writable_;
    bool ownsWritable_ = false;
    TraceWatch watch_;
    bool started_ = false;
    bool launched_ = false;
    bool background_ = false;
    long long frame_ = 0;
    double seconds_ = 0;
    double nextStep_ = 0.02;
    std::set<int> touches_;
    std::function<void()> frameObserver_;
};

}  // namespace engine
