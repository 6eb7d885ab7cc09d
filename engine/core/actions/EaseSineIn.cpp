/*
 * Wraps an interval action and remaps its progress with the sineIn curve, which gathers speed
 * until the end.
 */
#include "core/actions/EaseSineIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseSineOut.h"
#include "core/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseSineIn(), [&](EaseSineIn* ease) {
        return ease->initWithAction(action);
    });
}

float EaseSineIn::ease(float t) const { return easing::sineIn(t); }

EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

// Played backwards, the slow part belongs at the end, hence the mirrored ease.
ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(inner_->reverse()); }

}  // namespace engine
