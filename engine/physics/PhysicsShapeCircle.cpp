/*
 * Implements a disc as a single chipmunk circle, with radius and offset both derived from the node
 * scale each time they are needed.
 */
#include "physics/PhysicsShapeCircle.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <new>

#include "base/Create.h"
#include "physics/CpConvert.h"
#include "base/Log.h"

namespace engine {

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    // Negating the comparison also rejects NaN; isfinite() then rejects infinity.
    if (!(radius > 0) || !std::isfinite(radius)) {
        log("PhysicsShapeCircle: radius %g is not a positive length", static_cast<double>(radius));
        return nullptr;
    }
    return finishCreate(new (std::nothrow) PhysicsShapeCircle(radius, material, offset));
}

PhysicsShapeCircle::PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
    : PhysicsShape(Type::CIRCLE, material, offset), radius_(radius) {}

double PhysicsShapeCircle::radiusAt(const Vec2& scale) const {
    // Absolute values keep the radius positive under mirroring: radius 10 at scale (2, -1) gives
    // 10 * 3 * 0.5 = 15.
    return radius_ * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5;
}

std::vector<cpShape*> PhysicsShapeCircle::makeShapes(cpBody* body, const Vec2& scale) const {
    return {cpCircleShapeNew(body, radiusAt(scale), toCp(scaled(getOffset(), scale)))};
}

void PhysicsShapeCircle::refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const {
    cpCircleShapeSetRadius(shapes.front(), radiusAt(scale));
    cpCircleShapeSetOffset(shapes.front(), toCp(scaled(getOffset(), scale)));
}

double PhysicsShapeCircle::areaAt(const Vec2& scale) const { return cpAreaForCircle(0, radiusAt(scale)); }

double PhysicsShapeCircle::momentAt(double mass, const Vec2& scale) const {
    // The scaled offset is passed along because the moment is about the body's origin, so a disc
    // away from it is harder to turn.
    return cpMomentForCircle(mass, 0, radiusAt(scale), toCp(scaled(getOffset(), scale)));
}

}  // namespace engine
