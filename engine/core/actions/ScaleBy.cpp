/*
 * Interpolates each axis from the scale read at the start to that scale times its factor. From
 * scale 3 with factor 2, t = 0.5 gives 4.5 and t = 1 gives 6.
 */
#include "core/actions/ScaleBy.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return finishCreate(new (std::nothrow) ScaleBy(), [&](ScaleBy* action) {
        if (!action->initWithDuration(duration)) return false;
        action->factorX_ = factorX;
        action->factorY_ = factorY;
        return true;
    });
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    const float endX = startX_ * factorX_;
    const float endY = startY_ * factorY_;
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // The reciprocal undoes the forward action: 3 times 2 is 6, and 6 times 0.5 is 3 again. A
    // factor of 0 has no reciprocal, so 0 is used to avoid the division; that axis then stays at
    // zero.
    const float inverseX = factorX_ != 0 ? 1.0f / factorX_ : 0.0f;
    const float inverseY = factorY_ != 0 ? 1.0f / factorY_ : 0.0f;
    return create(duration_, inverseX, inverseY);
}

}  // namespace engine
