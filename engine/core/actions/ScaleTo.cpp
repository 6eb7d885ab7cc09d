/*
 * Interpolates each axis separately between the scale read at the start and a fixed end scale.
 * Since the start is read anew each time, a repeated run begins from whatever scale the target has
 * by then.
 */
#include "core/actions/ScaleTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new (std::nothrow) ScaleTo(), [&](ScaleTo* action) {
        if (!action->initWithDuration(duration)) return false;
        action->endX_ = scaleX;
        action->endY_ = scaleY;
        return true;
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Assigns the end values directly, because the interpolation below could miss them by a
    // rounding error. Progress other than exactly 1, such as an overshoot, goes through the
    // formula.
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleTo* ScaleTo::reverse() const {
    log("ScaleTo: an absolute scale has no reverse; using a copy");
    return clone();
}

}  // namespace engine
