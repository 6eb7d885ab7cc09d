/*
 * An interval action that changes nothing, so its duration is all that clone and reverse carry
 * over.
 */
#include "core/actions/DelayTime.h"

#include <new>

#include "base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return finishCreate(new (std::nothrow) DelayTime(), [&](DelayTime* action) {
        return action->initWithDuration(duration);
    });
}

// Nothing to apply at any progress.
void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace engine
