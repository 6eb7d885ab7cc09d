#pragma once

#include "physics/PhysicsJoint.h"
#include "base/Vec2.h"

namespace engine {

// Keeps two points, one on each body (in the bodies' own frames, world
// units), at the distance they have when the joint starts acting.
class PhysicsJointPin : public PhysicsJoint {
public:
    // nullptr (and a log line) unless given two different bodies.
    static PhysicsJointPin* create(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);

    const Vec2& getAnchorA() const { return anchorA_; }
    const Vec2& getAnchorB() const { return anchorB_; }
    // The kept distance; 0 until the joint acts.
    float getDistance() const;

protected:
    PhysicsJointPin(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);
    cpConstraint* makeConstraint(cpBody* a, cpBody* b) const override;

private:
    Vec2 anchorA_;
    Vec2 anchorB_;
};

}  // namespace engine
