/*
 * Creates, checks and copies listeners that take touches as a group, with one callback for each
 * touch phase.
 */
#include "core/events/EventListenerTouchAllAtOnce.h"

#include <new>

#include "base/Create.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return finishCreate(new (std::nothrow) EventListenerTouchAllAtOnce());
}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    // One callback is enough; the dispatcher skips the phases left empty.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    EventListenerTouchAllAtOnce* copy = create();
    if (!copy) return nullptr;
    // Each callback field has to be copied here, or clones would miss that phase.
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

}  // namespace engine
