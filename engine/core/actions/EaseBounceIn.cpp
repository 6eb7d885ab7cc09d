/*
 * Wraps an interval action and remaps its progress with the bounceIn curve, whose bounces grow
 * towards the end.
 */
#include "core/actions/EaseBounceIn.h"

#include <new>

#include "base/Create.h"
#include "core/actions/EaseBounceOut.h"
#include "core/actions/Easing.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBounceIn(), [&](EaseBounceIn* ease) {
        return ease->initWithAction(action);
    });
}

float EaseBounceIn::ease(float t) const { return easing::bounceIn(t); }

EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }

// Played backwards, the bounces belong at the end, so both action and ease are swapped.
ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(inner_->reverse()); }

}  // namespace engine
