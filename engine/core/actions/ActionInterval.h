#pragma once

#include "core/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: step() accumulates elapsed time and
// calls update(t) with t = elapsed / duration in 0..1. The first step after
// startWithTarget() is time 0 (update(0)), whatever dt; so an action run in a
// frame shows its state at time k * dt k frames later. t is exactly 1 in the
// step where elapsed reaches the duration (within TIME_TOLERANCE), and that
// step is the last.
//
// A custom timed action derives from this class and overrides
// startWithTarget() (capture the start state; call the base first), update(t),
// clone() and reverse().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds since the first step, not clamped to the duration.
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);
    // Progress for an elapsed time: exactly 0 or 1 at the ends.
    float progressAt(double elapsed) const;

private:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace engine
