/*
 * Wraps an interval action and remaps its progress with the elasticInOut curve, which swings most
 * around the middle.
 */
#include "core/actions/EaseElasticInOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Easing.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return finishCreate(new (std::nothrow) EaseElasticInOut(), [&](EaseElasticInOut* ease) {
        return ease->initWithPeriod(action, period);
    });
}

float EaseElasticInOut::ease(float t) const { return easing::elasticInOut(t, period_); }

EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }

// The curve is its own mirror image, so only the inner action is reversed and the period stays.
EaseElasticInOut* EaseElasticInOut::reverse() const { return EaseElasticInOut::create(inner_->reverse(), period_); }

}  // namespace engine
