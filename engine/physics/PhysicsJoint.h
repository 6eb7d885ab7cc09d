#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

struct cpBody;
struct cpConstraint;
struct cpSpace;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A constraint between two bodies; it retains both. The chipmunk constraint is
// made when the joint starts acting, from the bodies' poses at that moment.
// Joined bodies do not collide with each other unless collision is enabled.
class PhysicsJoint : public Ref {
public:
    PhysicsBody* getBodyA() const { return bodyA_.get(); }
    PhysicsBody* getBodyB() const { return bodyB_.get(); }
    PhysicsWorld* getWorld() const { return world_; }
    bool isActive() const { return constraint_ != nullptr; }

    void setCollisionEnable(bool enable);
    bool isCollisionEnabled() const { return collisionEnabled_; }

    void removeFromWorld();

protected:
    PhysicsJoint(PhysicsBody* a, PhysicsBody* b);
    ~PhysicsJoint() override;
    // Logs and returns false for a missing or repeated body.
    static bool validBodies(const char* kind, PhysicsBody* a, PhysicsBody* b);

    virtual cpConstraint* makeConstraint(cpBody* a, cpBody* b) const = 0;
    const cpConstraint* constraint() const { return constraint_; }

private:
    friend class PhysicsWorld;

    void activate(cpSpace* space);
    void deactivate(cpSpace* space);

    RefPtr<PhysicsBody> bodyA_;
    RefPtr<PhysicsBody> bodyB_;
    PhysicsWorld* world_ = nullptr;
    cpConstraint* constraint_ = nullptr;
    bool collisionEnabled_ = false;
};

}  // namespace engine
