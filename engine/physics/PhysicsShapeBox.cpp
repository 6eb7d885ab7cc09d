/*
 * Makes a box as a four-corner polygon around the origin and leaves offset, scale and rounding to
 * the polygon class.
 */
#include "physics/PhysicsShapeBox.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"

namespace engine {

namespace {
// A 40 x 20 size gives (-20, -10), (-20, 10), (20, 10), (20, -10).
std::vector<Vec2> corners(const Size& size) {
    const float w = size.width / 2, h = size.height / 2;
    return {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
}
}  // namespace

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset,
                                         float radius) {
    // The comparison is negated so that NaN fails it too. validPoints() is not run for boxes, so
    // this is their only check.
    if (!(size.width > 0 && size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height)) {
        log("PhysicsShapeBox: size %g x %g has no area", static_cast<double>(size.width),
            static_cast<double>(size.height));
        return nullptr;
    }
    return finishCreate(new (std::nothrow) PhysicsShapeBox(size, material, offset, radius));
}

PhysicsShapeBox::PhysicsShapeBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius)
    : PhysicsShapePolygon(Type::BOX, corners(size), material, offset, radius), size_(size) {}

}  // namespace engine
