/*
 * Puts the user's callback behind the base listener's event handler. Each event is checked for its
 * type, for a callback and for its world before the callback runs, and a false answer marks the
 * contact as refused.
 */
#include "physics/EventListenerPhysicsContact.h"

#include <new>

#include "base/Create.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsWorld.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return finishCreate(new (std::nothrow) EventListenerPhysicsContact());
}

EventListenerPhysicsContact::EventListenerPhysicsContact()
    : EventListener(Type::CUSTOM, PhysicsContact::EVENT_NAME) {
    onEvent_ = [this](Event* event) { handle(event); };
}

// Only the callback is copied; the copy's handler is bound to the copy itself by its constructor.
EventListenerPhysicsContact* EventListenerPhysicsContact::clone() const {
    EventListenerPhysicsContact* copy = create();
    if (copy) copy->onContactBegin = onContactBegin;
    return copy;
}

void EventListenerPhysicsContact::handle(Event* event) {
    // A custom event of the same name from elsewhere is not a contact.
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (!contact || !onContactBegin || !hears(*contact)) return;
    if (!onContactBegin(*contact)) contact->refuse();
}

bool EventListenerPhysicsContact::hears(const PhysicsContact& contact) const {
    // The node's world is looked up at each event, not remembered at registration.
    const Node* node = getAssociatedNode();
    return !node || PhysicsWorld::of(node) == contact.getWorld();
}

}  // namespace engine
