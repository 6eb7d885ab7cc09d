/*
 * Turns frame times into progress from 0 to 1 and passes it to update().
 */
#include "core/actions/ActionInterval.h"

#include <algorithm>

#include "core/scheduler/TimeTolerance.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(progressAt(elapsed_));
}

// Without the firstTick_ test, a zero-duration action would count as done before its first step
// had applied anything.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ + TIME_TOLERANCE >= duration_; }

float ActionInterval::progressAt(double elapsed) const {
    // Also keeps a zero duration from reaching the division below.
    if (elapsed + TIME_TOLERANCE >= duration_) return 1.0f;
    return static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0));
}

}  // namespace engine
