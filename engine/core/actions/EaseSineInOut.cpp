/*
 * Wraps an interval action and remaps its progress with the sineInOut curve, fastest in the
 * middle.
 */
#include "core/actions/EaseSineInOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseSineInOut(), [&](EaseSineInOut* ease) {
        return ease->initWithAction(action);
    });
}

float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

// The curve is its own mirror image, so only the inner action needs reversing.
EaseSineInOut* EaseSineInOut::reverse() const { return EaseSineInOut::create(inner_->reverse()); }

}  // namespace engine
