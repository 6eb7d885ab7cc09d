#pragma once

#include <functional>

#include "core/events/EventListener.h"

namespace engine {

class PhysicsContact;

// Hears the contacts of physics worlds. Registered with a node's scene-graph
// priority it hears only the world of that node's scene; with a fixed priority
// it hears every world. onContactBegin returns whether the contact goes ahead.
class EventListenerPhysicsContact : public EventListener {
public:
    using BeginCallback = std::function<bool(PhysicsContact& contact)>;

    static EventListenerPhysicsContact* create();

    bool checkAvailable() const override { return static_cast<bool>(onContactBegin); }
    EventListenerPhysicsContact* clone() const override;

    BeginCallback onContactBegin;

protected:
    EventListenerPhysicsContact();

private:
    void handle(Event* event);
    bool hears(const PhysicsContact& contact) const;
};

}  // namespace engine
