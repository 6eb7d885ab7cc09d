#include "core/actions/ProgressTo.h"

#include <new>

#include "core/actions/PercentageTarget.h"
#include "base/Log.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new (std::nothrow) ProgressTo();
    action->initWithRange(duration, 0, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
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
