#pragma once

#include "core/events/EventCustom.h"

namespace engine {

class Node;
class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

// Two shapes of a world starting to touch, as delivered to contact listeners.
// The shapes, their bodies and nodes stay alive for the whole dispatch.
class PhysicsContact : public EventCustom {
public:
    static constexpr const char* EVENT_NAME = "PhysicsContactEvent";
    enum class EventCode { BEGIN };

    PhysicsContact(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b);

    EventCode getEventCode() const { return EventCode::BEGIN; }
    PhysicsWorld* getWorld() const { return world_; }
    PhysicsShape* getShapeA() const { return shapeA_; }
    PhysicsShape* getShapeB() const { return shapeB_; }
    PhysicsBody* getBodyA() const;
    PhysicsBody* getBodyB() const;
    // The body's node, or nullptr.
    Node* getNodeA() const;
    Node* getNodeB() const;

    // False once any listener refused the contact.
    bool isAccepted() const { return accepted_; }
    void refuse() { accepted_ = false; }

private:
    PhysicsWorld* world_;
    PhysicsShape* shapeA_;
    PhysicsShape* shapeB_;
    bool accepted_ = true;
};

}  // namespace engine
