/*
 * Maps its own progress to a time over all runs, then finishes as many inner runs as that time
 * covers and updates the one in progress. innerRunning_ is true just while the inner action is
 * started and not yet stopped.
 */
#include "core/actions/Repeat.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        // Zero runs keep innerRunning_ false, so the null inner_ is never called.
        times = 0;
    }
    return finishCreate(new (std::nothrow) Repeat(), [&](Repeat* repeat) {
        repeat->inner_ = action;
        repeat->times_ = times;
        return repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0.0f);
    });
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    const double cycle = inner_ ? inner_->getDuration() : 0.0;
    const double time = t >= 1.0f ? cycle * times_ : t * cycle * times_;
    // With a 0.5 s cycle and 3 runs, t = 0.8 is 1.2 s: two runs finish in turn, and the third gets
    // 0.2 / 0.5 = 0.4. A zero-length cycle takes the finishing path, so it never reaches the
    // division.
    while (innerRunning_ && target_) {
        const double local = time - cycle * completed_;
        if (local + TIME_TOLERANCE < cycle) {
            inner_->update(static_cast<float>(std::max(0.0, local / cycle)));
            return;
        }
        inner_->update(1.0f);
        // The inner action's effect may have stopped this Repeat, which already stopped inner_.
        if (!target_) return;
        inner_->stop();
        ++completed_;
        innerRunning_ = completed_ < times_;
        if (innerRunning_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(inner_ ? inner_->clone() : nullptr, times_); }

Repeat* Repeat::reverse() const { return create(inner_ ? inner_->reverse() : nullptr, times_); }

}  // namespace engine
