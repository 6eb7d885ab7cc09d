#include "core/actions/EaseSineInOut.h"

#include <new>

#include "core/actions/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseSineInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

EaseSineInOut* EaseSineInOut::reverse() const { return EaseSineInOut::create(inner_->reverse()); }

}  // namespace engine
