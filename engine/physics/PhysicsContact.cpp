/*
 * Finds the bodies and nodes of a contact by going from shape to body to node at each call, so the
 * answers follow changes made during dispatch.
 */
#include "physics/PhysicsContact.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

namespace engine {

PhysicsContact::PhysicsContact(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b)
    : EventCustom(EVENT_NAME), world_(world), shapeA_(a), shapeB_(b) {}

// Becomes nullptr once removeShape has taken the shape off its body.
PhysicsBody* PhysicsContact::getBodyA() const { return shapeA_->getBody(); }

PhysicsBody* PhysicsContact::getBodyB() const { return shapeB_->getBody(); }

Node* PhysicsContact::getNodeA() const {
    PhysicsBody* body = getBodyA();
    return body ? body->getNode() : nullptr;
}

Node* PhysicsContact::getNodeB() const {
    PhysicsBody* body = getBodyB();
    return body ? body->getNode() : nullptr;
}

}  // namespace engine
