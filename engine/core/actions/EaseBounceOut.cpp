/*
 * Wraps an interval action and remaps its progress with the bounceOut curve, whose bounces shrink
 * towards the end.
 */
#include "core/actions/EaseBounceOut.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseBounceIn.h"
#include "core/actions/Easing.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBounceOut(), [&](EaseBounceOut* ease) {
        return ease->initWithAction(action);
    });
}

float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

// Played backwards, the bounces belong at the start, so both action and ease are swapped.
ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(inner_->reverse()); }

}  // namespace engine
