/*
 * Builds a chipmunk pin joint from two body-local anchors and, on activation, sets its length to
 * the distance between them in world space.
 */
#include "physics/PhysicsJointPin.h"

#include <chipmunk/chipmunk.h>

#include <new>

#include "base/Create.h"
#include "physics/CpConvert.h"

namespace engine {

namespace {
// Turns the anchor by the body's angle, then adds the body's position: anchor (10, 0) on a body at
// (100, 50) turned by 90 degrees gives (100, 60).
cpVect worldPoint(cpBody* body, const Vec2& anchor) {
    return cpvadd(cpBodyGetPosition(body), cpvrotate(toCp(anchor), cpvforangle(cpBodyGetAngle(body))));
}
}  // namespace

PhysicsJointPin* PhysicsJointPin::create(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB) {
    if (!validBodies("PhysicsJointPin", a, b)) return nullptr;
    return finishCreate(new (std::nothrow) PhysicsJointPin(a, b, anchorA, anchorB));
}

PhysicsJointPin::PhysicsJointPin(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB)
    : PhysicsJoint(a, b), anchorA_(anchorA), anchorB_(anchorB) {}

cpConstraint* PhysicsJointPin::makeConstraint(cpBody* a, cpBody* b) const {
    cpConstraint* pin = cpPinJointNew(a, b, toCp(anchorA_), toCp(anchorB_));
    // From the poses the world has just given the bodies.
    cpPinJointSetDist(pin, cpvdist(worldPoint(a, anchorA_), worldPoint(b, anchorB_)));
    return pin;
}

float PhysicsJointPin::getDistance() const {
    return constraint() ? static_cast<float>(cpPinJointGetDist(constraint())) : 0.0f;
}

}  // namespace engine
