/*
 * Keeps the clock of a transition and the two scenes it joins: advance() moves the clock, and the
 * progress and the end test are read from it.
 */
#include "core/director/TransitionScene.h"

#include <algorithm>

#include "base/Log.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("Transition: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    inScene_ = scene;
    return true;
}

float TransitionScene::getProgress() const {
    // The finished case returns first, so a zero duration never divides.
    if (isFinished()) return 1;
    return static_cast<float>(elapsed_ / duration_);
}

bool TransitionScene::isFinished() const { return elapsed_ + TIME_TOLERANCE >= duration_; }

std::vector<Scene*> TransitionScene::getScenesBackToFront() const {
    if (!outScene_) return {inScene_.get()};
    if (isInSceneOnTop()) return {outScene_.get(), inScene_.get()};
    return {inScene_.get(), outScene_.get()};
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The incoming scene is not a child, so it has to be entered by hand.
    inScene_->onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
}

void TransitionScene::advance(float dt) {
    // A zero or negative step is ignored, so progress never runs backwards.
    if (dt > 0) elapsed_ += dt;
}

}  // namespace engine
