/*
 * Wraps an interval action and remaps its progress with the elasticIn curve, whose swings grow
 * until the end.
 */
#include "core/actions/EaseElasticIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/Easing.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return finishCreate(new (std::nothrow) EaseElasticIn(), [&](EaseElasticIn* ease) {
        return ease->initWithPeriod(action, period);
    });
}

float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, period_); }

EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }

// Played backwards, the swings belong at the end; the mirrored curve matches only with the same
// period.
ActionEase* EaseElasticIn::reverse() const { return EaseElasticOut::create(inner_->reverse(), period_); }

}  // namespace engine
