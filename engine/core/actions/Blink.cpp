/*
 * Derives visibility from the elapsed time alone, so skipped frames do not upset the rhythm.
 */
#include "core/actions/Blink.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    return finishCreate(new (std::nothrow) Blink(), [&](Blink* action) {
        if (!action->initWithDuration(duration)) return false;
        // At least one blink, since update divides by this.
        action->blinks_ = blinks > 0 ? blinks : 1;
        return true;
    });
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Handled first, because at the full duration the remainder wraps round to a slice's hidden
    // half.
    if (t >= 1.0f) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // In seconds, with the tolerance, so that slice boundaries land on frames.
    const double slice = static_cast<double>(getDuration()) / blinks_;
    const double time = t * static_cast<double>(getDuration()) + TIME_TOLERANCE;
    // With 2 seconds and 4 blinks a slice is 0.5: hidden at 0.1, visible at 0.3.
    target_->setVisible(std::fmod(time, slice) > slice / 2);
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

Blink* Blink::reverse() const { return clone(); }

}  // namespace engine
