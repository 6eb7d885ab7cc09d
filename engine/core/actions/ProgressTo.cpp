/*
 * Supplies ProgressFromTo with a start value read from the target; the interpolation itself is
 * inherited.
 */
#include "core/actions/ProgressTo.h"

#include <new>

#include "base/Create.h"
#include "core/actions/PercentageTarget.h"
#include "base/Log.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return finishCreate(new (std::nothrow) ProgressTo(), [&](ProgressTo* action) {
        // The 0 is provisional: startWithTarget() replaces it with the target's current
        // percentage.
        return action->initWithRange(duration, 0, percentage);
    });
}

void ProgressTo::startWithTarget(Node* target) {
    // Skips ProgressFromTo's version on purpose of the lookup below, which then runs once and logs
    // under this action's own name.
    ActionInterval::startWithTarget(target);
    percentageTarget_ = percentageTargetOf(target, "ProgressTo");
    if (percentageTarget_) from_ = percentageTarget_->getPercentage();
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressTo* ProgressTo::reverse() const {
    log("ProgressTo: an absolute progress has no reverse; using a copy");
    return clone();
}

}  // namespace engine
