/*
 * Wraps an interval action and remaps its progress with the sineOut curve, which loses speed until
 * the end.
 */
#include "core/actions/EaseSineOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseSineIn.h"
#include "core/actions/Easing.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseSineOut(), [&](EaseSineOut* ease) {
        return ease->initWithAction(action);
    });
}

float EaseSineOut::ease(float t) const { return easing::sineOut(t); }

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

// Played backwards, the slow part belongs at the start, hence the mirrored ease.
ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(inner_->reverse()); }

}  // namespace engine
