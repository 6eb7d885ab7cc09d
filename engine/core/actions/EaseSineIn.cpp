#include "core/actions/EaseSineIn.h"

#include <new>

#include "core/actions/EaseSineOut.h"
#include "core/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseSineIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineIn::ease(float t) const { return easing::sineIn(t); }

EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(inner_->reverse()); }

}  // namespace engine
