/*
 * Wraps an interval action and raises its progress to a power; rates above 1 start slowly.
 */
#include "core/actions/EaseIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Easing.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return finishCreate(new (std::nothrow) EaseIn(), [&](EaseIn* ease) {
        return ease->initWithRate(action, rate);
    });
}

float EaseIn::ease(float t) const { return easing::easeIn(t, rate_); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// Rate 2 becomes 0.5, turning the slow start into a slow end.
EaseIn* EaseIn::reverse() const { return EaseIn::create(inner_->reverse(), 1.0f / rate_); }

}  // namespace engine
