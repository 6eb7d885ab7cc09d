/*
 * Creates and copies listeners that claim single touches.
 */
#include "core/events/EventListenerTouchOneByOne.h"

#include <new>

#include "base/Create.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return finishCreate(new (std::nothrow) EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The swallow setting is copied but the claims are not: a clone hears only of touches it
    // claims itself.
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

}  // namespace engine
