/*
 * Wraps an interval action and remaps its progress with the elasticOut curve, whose swings die
 * away towards the end.
 */
#include "core/actions/EaseElasticOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseElasticIn.h"
#include "core/actions/Easing.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return finishCreate(new (std::nothrow) EaseElasticOut(), [&](EaseElasticOut* ease) {
        return ease->initWithPeriod(action, period);
    });
}

float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

// Played backwards, the swings belong at the start; the mirrored curve matches only with the same
// period.
ActionEase* EaseElasticOut::reverse() const { return EaseElasticIn::create(inner_->reverse(), period_); }

}  // namespace engine
