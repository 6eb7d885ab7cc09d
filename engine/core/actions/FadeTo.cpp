/*
 * Interpolates opacity between the value read at the start and a fixed end value.
 */
#include "core/actions/FadeTo.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return finishCreate(new (std::nothrow) FadeTo(), [&](FadeTo* action) {
        return action->initWithOpacity(duration, opacity);
    });
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 200 to 100, t = 0.25 gives 175.
    const float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Elastic and back eases can pass t outside 0..1, so the value is clamped first: 0 to 255 at t
    // = 1.1 would give 280.5, beyond uint8_t.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

FadeTo* FadeTo::reverse() const {
    log("FadeTo: an absolute fade has no reverse; using a copy");
    return clone();
}

}  // namespace engine
