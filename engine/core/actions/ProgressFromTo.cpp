/*
 * Interpolates a percentage between two fixed values and hands it to the target through the
 * PercentageTarget interface. The interface pointer is looked up once per start and reused by each
 * update.
 */
#include "core/actions/ProgressFromTo.h"

#include <new>

#include "base/Create.h"
#include "core/actions/PercentageTarget.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return finishCreate(new (std::nothrow) ProgressFromTo(), [&](ProgressFromTo* action) {
        return action->initWithRange(duration, fromPercentage, toPercentage);
    });
}

bool ProgressFromTo::initWithRange(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

PercentageTarget* ProgressFromTo::percentageTargetOf(Node* target, const char* actionName) {
    // A cross-cast from Node to an interface that sits beside it, hence dynamic_cast. target must
    // not be null, because the failure path reads its name.
    auto* percentage = dynamic_cast<PercentageTarget*>(target);
    if (!percentage) log("%s: the target '%s' shows no percentage; nothing to drive", actionName,
                         target->getName().c_str());
    return percentage;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    percentageTarget_ = percentageTargetOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float t) {
    // For 20 to 80, t = 0.5 gives 50; t = 1 takes to_ directly, so rounding cannot leave the end
    // value slightly off.
    if (target_ && percentageTarget_) percentageTarget_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace engine
