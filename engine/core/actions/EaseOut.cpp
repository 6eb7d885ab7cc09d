#include "core/actions/EaseOut.h"

#include <new>

#include "core/actions/Easing.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseOut();
    ease->initWithRate(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const { return easing::easeOut(t, rate_); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

EaseOut* EaseOut::reverse() const { return EaseOut::create(inner_->reverse(), 1.0f / rate_); }

}  // namespace engine
