/*
 * Manages a Chipmunk constraint that exists only from activate to deactivate. Settings live in the
 * joint, so each newly built constraint gets them again.
 */
#include "physics/PhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "base/Log.h"

namespace engine {

PhysicsJoint::PhysicsJoint(PhysicsBody* a, PhysicsBody* b) : bodyA_(a), bodyB_(b) {}

PhysicsJoint::~PhysicsJoint() {
    if (constraint_) cpConstraintFree(constraint_);
}

bool PhysicsJoint::validBodies(const char* kind, PhysicsBody* a, PhysicsBody* b) {
    if (!a || !b || a == b) {
        log("%s: a joint needs two different bodies", kind);
        return false;
    }
    return true;
}

// Without a constraint the choice is only stored, and activate applies it.
void PhysicsJoint::setCollisionEnable(bool enable) {
    collisionEnabled_ = enable;
    if (constraint_) cpConstraintSetCollideBodies(constraint_, enable);
}

void PhysicsJoint::removeFromWorld() {
    if (world_) world_->removeJoint(this);
}

void PhysicsJoint::activate(cpSpace* space) {
    if (constraint_) return;
    constraint_ = makeConstraint(bodyA_->body_, bodyB_->body_);
    cpConstraintSetCollideBodies(constraint_, collisionEnabled_);
    cpSpaceAddConstraint(space, constraint_);
}

void PhysicsJoint::deactivate(cpSpace* space) {
    if (!constraint_) return;
    // The constraint may no longer be in this space, and Chipmunk does not allow removing one that
    // the space does not hold.
    if (cpConstraintGetSpace(constraint_) == space) cpSpaceRemoveConstraint(space, constraint_);
    cpConstraintFree(constraint_);
    // Lets activate build a new constraint and keeps the destructor from freeing this one twice.
    constraint_ = nullptr;
}

}  // namespace engine
