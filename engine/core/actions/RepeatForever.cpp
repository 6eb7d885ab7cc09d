/*
 * Steps an interval action and restarts it as soon as it reports being done, passing on the time
 * left over. It derives from Action, not ActionInterval, as it has no duration of its own.
 */
#include "core/actions/RepeatForever.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/actions/DelayTime.h"
#include "base/Log.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat; repeating a zero delay");
        action = DelayTime::create(0);
    }
    return finishCreate(new (std::nothrow) RepeatForever(), [&](RepeatForever* repeat) {
        repeat->inner_ = action;
        return true;
    });
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (target_ && inner_->isDone()) startNextCycle();
}

void RepeatForever::startNextCycle() {
    const double cycle = inner_->getDuration();
    // Read before the stop and restart, while getElapsed() still describes the finished cycle.
    double carry = std::max(0.0, inner_->getElapsed() - cycle);
    inner_->stop();
    inner_->startWithTarget(target_);
    // A zero-length cycle takes its time-0 step next frame.
    if (cycle <= TIME_TOLERANCE) return;
    // Whole cycles that were missed are skipped: a 0.5 s cycle at 1.7 s elapsed has 1.2 s over, of
    // which 0.2 s is kept.
    carry = std::fmod(carry, cycle);
    if (carry + TIME_TOLERANCE >= cycle) carry = 0;
    inner_->step(0);
    // The time-0 step may have stopped this action through its effects, so target_ is checked
    // again.
    if (carry > 0 && target_) inner_->step(static_cast<float>(carry));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

}  // namespace engine
