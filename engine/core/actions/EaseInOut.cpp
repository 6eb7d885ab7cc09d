#include "core/actions/EaseInOut.h"

#include <new>

#include "core/actions/Easing.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseInOut();
    ease->initWithRate(action, rate);
    ease->autorelease();
    return ease;
}

float EaseInOut::ease(float t) const { return easing::easeInOut(t, rate_); }

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

EaseInOut* EaseInOut::reverse() const { return EaseInOut::create(inner_->reverse(), rate_); }

}  // namespace engine
