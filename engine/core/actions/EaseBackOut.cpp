/*
 * Wraps an interval action and remaps its progress with the backOut curve, which rises above 1
 * before settling.
 */
#include "core/actions/EaseBackOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseBackIn.h"
#include "core/actions/Easing.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBackOut(), [&](EaseBackOut* ease) {
        return ease->initWithAction(action);
    });
}

float EaseBackOut::ease(float t) const { return easing::backOut(t); }

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

// Played backwards, the overshoot belongs at the start, hence the mirrored ease.
ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(inner_->reverse()); }

}  // namespace engine
