#include "core/actions/EaseBackOut.h"

#include <new>

#include "core/actions/EaseBackIn.h"
#include "core/actions/Easing.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const { return easing::backOut(t); }

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(inner_->reverse()); }

}  // namespace engine
