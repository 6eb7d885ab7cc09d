/*
 * Wraps an interval action and takes a root of its progress; rates above 1 end slowly.
 */
#include "core/actions/EaseOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Easing.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return finishCreate(new (std::nothrow) EaseOut(), [&](EaseOut* ease) {
        return ease->initWithRate(action, rate);
    });
}

float EaseOut::ease(float t) const { return easing::easeOut(t, rate_); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

// Rate 2 becomes 0.5, whose curve is t squared, a slow start.
EaseOut* EaseOut::reverse() const { return EaseOut::create(inner_->reverse(), 1.0f / rate_); }

}  // namespace engine
