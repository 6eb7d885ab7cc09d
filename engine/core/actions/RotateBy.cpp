/*
 * Adds a growing share of a fixed angle to the rotation read at the start. The result is not
 * wrapped, so 720 degrees makes two full turns. Rotation set by others meanwhile is overwritten at
 * the next update.
 */
#include "core/actions/RotateBy.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* action) {
        if (!action->initWithDuration(duration)) return false;
        action->delta_ = degrees;
        return true;
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

}  // namespace engine
