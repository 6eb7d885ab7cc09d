/*
 * Wraps an interval action and applies a power curve to each half of its progress.
 */
#include "core/actions/EaseInOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Easing.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return finishCreate(new (std::nothrow) EaseInOut(), [&](EaseInOut* ease) {
        return ease->initWithRate(action, rate);
    });
}

float EaseInOut::ease(float t) const { return easing::easeInOut(t, rate_); }

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

// The two halves mirror each other, so the rate is kept, not inverted as in EaseIn.
EaseInOut* EaseInOut::reverse() const { return EaseInOut::create(inner_->reverse(), rate_); }

}  // namespace engine
