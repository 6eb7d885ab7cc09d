#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "core/events/InputQueue.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;
class TransitionScene;

// Owns the scene stack, the frame loop and the engine-wide services (one
// scheduler, one action manager, one event dispatcher, the input queue).
//
// Scene changes asked for during a frame take effect at the transition step
// of that frame (the scene that asked stays alive and on stage until then):
// the outgoing scene gets onExitTransitionDidStart and onExit (and cleanup
// unless it stays on the stack under a pushed scene), then the incoming one
// gets onEnter and onEnterTransitionDidFinish. With a transition the incoming
// scene enters when the transition starts and the outgoing one exits when it
// ends; both are on stage in between and both receive events.
//
// Every scene change records a "scene" trace line when it is asked for.
class Director {
public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    // Ends the app: the running scene exits at the end of the frame and the
    // loop stops.
    void end();
    bool isEnded() const { return endRequested_; }

    // During a transition, the transition scene.
    Scene* getRunningScene() const { return runningScene_.get(); }
    TransitionScene* getRunningTransition() const;
    // The scene a replace, push or pop asked for this frame, until the frame's
    // scene change takes it on stage; null when none is pending.
    Scene* getNextScene() const { return nextScene_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    // What is on stage, back-most first: the running scene, or both scenes of
    // a transition in drawing order.
    std::vector<Node*> getStageRoots() const;
    // The class of a scene's main layer (its first child; the scene's own
    // class when it has none); for a transition, of its incoming scene.
    static std::string mainLayerClassName(const Scene* scene);
    std::string getRunningSceneClassName() const;

    // No design resolution: visible size = window size = frame size.
    void setFrameSize(const Size& size) { frameSize_ = size; }
    const Size& getFrameSize() const { return frameSize_; }
    Size getVisibleSize() const { return frameSize_; }
    Size getWinSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // How many pixels of the art make one point of content; 1 unless set. Only
    // loaders that size things from the art read it. A value that is not a
    // finite number above 0 is refused (logged) and the factor stays.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    InputQueue* getInputQueue() { return &inputQueue_; }

    // One frame: main-thread queue, input, scheduler, actions, transitions and
    // scene changes, render hook, autorelease pool. Does nothing while stopped
    // or ended.
    void mainLoop();
    // Called once a frame after the scene changes and before the pool is
    // drained: the renderer carries out the drawing queued during the frame.
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Frames run so far (the current one included while it runs).
    long long getTotalFrames() const { return totalFrames_; }
    // Virtual time at the start of the current frame: 0 in the first frame.
    double getElapsedSeconds() const { return elapsed_; }

    // The app in the background: the loop stops until started again.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // Back to a fresh director (tests, host restarts): every scene exits and
    // is dropped, schedules, actions, listeners and input are cleared, the
    // clock restarts at frame 0, the frame size is kept.
    void reset();

private:
    Director();
    ~Director() = delete;

    void recordSceneChange(const char* op, const Scene* scene);
    void dropIfIdle(Scene* scene);
    void setNextScene(Scene* scene);
    void stepTransition(float dt);
    void applyNextScene();
    void finishTransition();
    void exitScene(Scene* scene);
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    InputQueue inputQueue_;

    RefVector<Scene> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::function<void()> renderHook_;

    Size frameSize_{750, 1334};
    float contentScaleFactor_ = 1;
    double interval_ = 0.02;
    double lastInterval_ = 0.02;
    bool displayStats_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool purged_ = false;
    long long totalFrames_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
