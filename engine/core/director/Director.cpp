/*
 * Drives the program frame by frame and decides which scene is on stage. The scene calls change
 * the stack at once but merely note the next scene; mainLoop performs the switch late in the
 * frame, after input, timers, actions and a running transition have been stepped. A transition is
 * itself the running scene until it finishes and hands its place to the incoming scene. Ending
 * works the same way: a request sets a flag, and the loop then shuts the scenes down once, after
 * which reset makes the object usable again.
 */
#include "core/director/Director.h"

#include <cmath>

#include "core/actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/TransitionScene.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Scene.h"
#include "core/scheduler/Scheduler.h"

namespace engine {

namespace {

// 0.4f as 0.4, not 0.4000000059604645.
double roundedSeconds(float seconds) { return std::round(static_cast<double>(seconds) * 1e6) / 1e6; }

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes may outlive static destruction order.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    // The roots are asked for through a callback, so the dispatcher sees the scenes on stage at
    // that moment. Capturing this is fine for both callbacks, since the instance is never
    // destroyed.
    eventDispatcher_->setSceneGraphRoots([this] { return getStageRoots(); });
    Trace::setClock([this](long long& frame, double& seconds) {
        frame = totalFrames_;
        seconds = elapsed_;
    });
}

// --- scene stack ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    // Both are checked because the stack can be empty while a scene is still on stage, for example
    // after the last one was popped.
    if (!stack_.empty() || runningScene_) {
        log("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    stack_.pushBack(scene);
    setNextScene(scene);
    recordSceneChange("run", scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Holds a reference across the erase: the stack may own the last one, and dropIfIdle still has
    // to look at the scene.
    RefPtr<Scene> replaced = stack_.back();
    stack_.erase(stack_.size() - 1);
    stack_.pushBack(scene);
    // Runs after the new scene is on the stack. If the old one is still on stage it is left alone
    // here and exits at the switch.
    dropIfIdle(replaced);
    setNextScene(scene);
    recordSceneChange("replace", scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    stack_.pushBack(scene);
    setNextScene(scene);
    recordSceneChange("push", scene);
}

void Director::popScene() {
    if (stack_.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    RefPtr<Scene> popped = stack_.back();
    stack_.erase(stack_.size() - 1);
    dropIfIdle(popped);
    // With nothing left to show, popping the last scene ends the program instead of scheduling a
    // switch.
    if (stack_.empty()) {
        end();
        return;
    }
    setNextScene(stack_.back());
    recordSceneChange("pop", stack_.back());
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) {
        log("Director::popToRootScene: already at the root scene");
        return;
    }
    // The root at index 0 is never removed. Scenes between it and the top are not on stage, so
    // they get their cleanup here and never go through a switch.
    while (stack_.size() > 1) {
        RefPtr<Scene> popped = stack_.back();
        stack_.erase(stack_.size() - 1);
        dropIfIdle(popped);
    }
    setNextScene(stack_.back());
    recordSceneChange("popToRoot", stack_.back());
}

void Director::end() {
    if (endRequested_) return;
    // A flag and not an immediate shutdown, because this can be called from a callback in the
    // middle of a frame; mainLoop purges once the frame's work is done.
    endRequested_ = true;
    Trace::record("app", {{"op", "end"}});
}

// A scene leaving the stack that is not on stage is cleaned up now; the one
// on stage exits at the scene switch.
void Director::dropIfIdle(Scene* scene) {
    // isRunning covers the scenes inside a transition, which are live on stage although
    // runningScene_ points to the transition.
    if (scene != runningScene_.get() && !scene->isRunning()) scene->cleanup();
}

// Overwrites an earlier request, so when several scene calls fall in one frame, the last one
// decides what appears.
void Director::setNextScene(Scene* scene) { nextScene_ = scene; }

void Director::recordSceneChange(const char* op, const Scene* scene) {
    if (!Trace::enabled()) return;
    const auto* transition = dynamic_cast<const TransitionScene*>(scene);
    Trace::record("scene", {{"op", op},
                            {"scene", mainLayerClassName(scene)},
                            {"transition", transition ? transition->getTransitionName() : "none"},
                            {"duration", transition ? roundedSeconds(transition->getDuration()) : 0.0}});
}

// Names a scene by the child that was added first, whatever its place in the child list, and falls
// back to the scene's own class when it has no children. A transition is named after its incoming
// scene.
std::string Director::mainLayerClassName(const Scene* scene) {
    if (!scene) return "";
    if (const auto* transition = dynamic_cast<const TransitionScene*>(scene))
        return mainLayerClassName(transition->getInScene());
    const Node* first = nullptr;
    for (const Node* child : scene->getChildren())
        if (!first || child->getOrderOfArrival() < first->getOrderOfArrival()) first = child;
    return first ? first->getClassName() : scene->getClassName();
}

std::string Director::getRunningSceneClassName() const { return mainLayerClassName(runningScene_.get()); }

TransitionScene* Director::getRunningTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_.get());
}

std::vector<Node*> Director::getStageRoots() const {
    // During a transition its scenes are the roots, in back to front order, and the transition
    // object itself is not among them.
    if (const TransitionScene* transition = getRunningTransition()) {
        std::vector<Node*> roots;
        for (Scene* scene : transition->getScenesBackToFront()) roots.push_back(scene);
        return roots;
    }
    if (runningScene_) return {runningScene_.get()};
    return {};
}

// --- frame loop ---

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        log("Director::setAnimationInterval: %g is not a frame interval; ignored", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::mainLoop() {
    if (endRequested_) {
        purge();
        return;
    }
    if (!animating_) return;

    // Rounded to the nanosecond so that frame times stay the decimals they are
    // (0.3, not 0.30000000000000004) in traces.
    if (totalFrames_ > 0) elapsed_ = std::round((elapsed_ + lastInterval_) * 1e9) / 1e9;
    ++totalFrames_;
    // Remembered for the next frame's clock: elapsed_ grows by the interval this frame ran with,
    // even if the interval is changed before then. The first frame is therefore at time 0.
    lastInterval_ = interval_;
    const float dt = static_cast<float>(interval_);

    // Queued work and input come first, so that what they start or change is seen by timers and
    // actions in this frame. The scene switch follows those steps, so a scene requested in a
    // callback is on stage before the render hook runs.
    MainThreadQueue::getInstance().drain();
    inputQueue_.deliver(*eventDispatcher_, elapsed_);
    scheduler_->update(dt);  // scales dt itself
    const float scaled = dt * scheduler_->getTimeScale();
    actionManager_->update(scaled);
    // Gets the scaled step, so a time scale of 0 freezes a running transition along with the
    // actions.
    stepTransition(scaled);
    applyNextScene();
    if (renderHook_) renderHook_();
    // Covers an end requested during this frame; the check at the top covers one made between
    // frames.
    if (endRequested_) purge();
    AutoreleasePool::getInstance().clear();
}

void Director::stepTransition(float dt) {
    TransitionScene* transition = getRunningTransition();
    if (!transition) return;
    transition->advance(dt);
    if (transition->isFinished()) finishTransition();
}

void Director::finishTransition() {
    // The three references keep the scenes alive while the stack slot and runningScene_ are
    // reassigned below, either of which may drop the last one.
    RefPtr<TransitionScene> transition = getRunningTransition();
    if (!transition) return;
    RefPtr<Scene> in = transition->getInScene();
    RefPtr<Scene> out = transition->getOutScene();
    if (out) exitScene(out);
    in->onEnterTransitionDidFinish();
    // The transition's slot is found by search because another scene may have been pushed on top
    // of it. The incoming scene takes the same slot, so a later pop returns to it and not to the
    // finished transition. If the transition has already left the stack, nothing is put back.
    const long index = stack_.indexOf(transition.get());
    if (index >= 0) {
        stack_.erase(static_cast<size_t>(index));
        stack_.insert(static_cast<size_t>(index), in);
    }
    runningScene_ = in;
    transition->onExit();
    transition->cleanup();
    transition->setOutScene(nullptr);
}

// The outgoing scene's exit; cleanup unless it stays on the stack.
void Director::exitScene(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    // A scene covered by a push is still on the stack, so it exits without cleanup and can enter
    // again after a pop.
    if (!stack_.contains(scene)) scene->cleanup();
}

void Director::applyNextScene() {
    if (!nextScene_) return;
    RefPtr<Scene> next = nextScene_;
    // Cleared before any scene callback runs, so a scene requested from onEnter is kept for the
    // next frame and not wiped out here.
    nextScene_ = nullptr;
    // A switch during a transition completes it at once. runningScene_ is then the incoming scene,
    // which the next line compares with the requested one and the code below treats as the old
    // scene.
    if (getRunningTransition() && next != runningScene_) finishTransition();
    if (next == runningScene_) return;

    RefPtr<Scene> old = runningScene_;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The old scene does not exit yet: the transition shows it until finishTransition runs its
        // exit.
        transition->setOutScene(old);
        runningScene_ = next;
        transition->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        exitScene(old);
    }
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::purge() {
    // mainLoop calls this on every frame after the end was requested, so the work is done once and
    // repeated calls return here until reset clears the flag.
    if (purged_) return;
    purged_ = true;
    nextScene_ = nullptr;
    // Collects each scene once, since one can be both on the stack and on stage, and holds a
    // reference while the stack and the running scene are dropped.
    RefVector<Scene> scenes;
    auto collect = [&scenes](Scene* scene) {
        if (scene && !scenes.contains(scene)) scenes.pushBack(scene);
    };
    if (TransitionScene* transition = getRunningTransition()) {
        for (Scene* scene : transition->getScenesBackToFront()) collect(scene);
        transition->setOutScene(nullptr);
    }
    collect(runningScene_.get());
    for (Scene* scene : stack_) collect(scene);
    for (Scene* scene : scenes)
        if (scene->isRunning()) scene->onExit();
    // A separate loop, so that all scenes have exited before the first one is cleaned up.
    for (Scene* scene : scenes) scene->cleanup();
    stack_.clear();
    runningScene_ = nullptr;
    AutoreleasePool::getInstance().clear();
}

void Director::setContentScaleFactor(float factor) {
    // NaN fails every comparison and would pass the test for <= 0, so finiteness is checked as
    // well; this also stops infinity.
    if (!std::isfinite(factor) || factor <= 0) {
        log("Director: content scale factor %f refused; it stays %f", static_cast<double>(factor),
            static_cast<double>(contentScaleFactor_));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::reset() {
    // The scenes go first, while timers, actions and listeners are still in place for their exit
    // and cleanup; what remains of those is removed afterwards.
    purge();
    contentScaleFactor_ = 1;
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    inputQueue_.clear();
    AutoreleasePool::getInstance().clear();
    // Cleared after the purge, which sets it; left set, it would turn the next purge into a no-op
    // and leave later scenes without exit and cleanup.
    purged_ = false;
    endRequested_ = false;
    animating_ = true;
    displayStats_ = false;
    interval_ = lastInterval_ = 0.02;
    totalFrames_ = 0;
    elapsed_ = 0;
}

}  // namespace engine
