/*
 * Wraps an interval action and remaps its progress with the backIn curve, which dips below 0
 * first.
 */
#include "core/actions/EaseBackIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseBackOut.h"
#include "core/actions/Easing.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBackIn(), [&](EaseBackIn* ease) {
        return ease->initWithAction(action);
    });
}

float EaseBackIn::ease(float t) const { return easing::backIn(t); }

EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }

// Played backwards, the dip belongs at the end, hence the mirrored ease.
ActionEase* EaseBackIn::reverse() const { return EaseBackOut::create(inner_->reverse()); }

}  // namespace engine
