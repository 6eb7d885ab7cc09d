/*
 * Implements a box outline as four chipmunk segments joining consecutive corners. Building and
 * refitting both compute the corners from size, offset and scale, then link each segment to its
 * neighbours. The segment order must stay the same as the corner order, since refitting matches
 * them by index.
 */
#include "physics/PhysicsShapeEdgeBox.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <new>

#include "base/Create.h"
#include "physics/CpConvert.h"
#include "base/Log.h"

namespace engine {

namespace {
constexpr size_t kSides = 4;

// Neighbours let a body slide over a corner without catching on the joint.
void linkNeighbours(const std::vector<cpShape*>& segments, const std::vector<Vec2>& corners) {
    // Segment i runs from corner i to corner i + 1, so its neighbours' far ends are corners i - 1
    // and i + 2, modulo four. Segment 0 joins corners 0 and 1, with 3 before and 2 after.
    for (size_t i = 0; i < kSides; ++i) {
        const Vec2& previous = corners[(i + kSides - 1) % kSides];
        const Vec2& next = corners[(i + 2) % kSides];
        cpSegmentShapeSetNeighbors(segments[i], toCp(previous), toCp(next));
    }
}
}  // namespace

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material, float border,
                                                 const Vec2& offset) {
    // Zero is accepted for size and border, unlike in a solid box; NaN fails the negated
    // comparison.
    if (!(size.width >= 0 && size.height >= 0 && border >= 0) || !std::isfinite(size.width) ||
        !std::isfinite(size.height) || !std::isfinite(border)) {
        log("PhysicsShapeEdgeBox: size %g x %g with border %g is not a box outline", static_cast<double>(size.width),
            static_cast<double>(size.height), static_cast<double>(border));
        return nullptr;
    }
    return finishCreate(new (std::nothrow) PhysicsShapeEdgeBox(size, material, border, offset));
}

PhysicsShapeEdgeBox::PhysicsShapeEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                         const Vec2& offset)
    : PhysicsShape(Type::EDGE_BOX, material, offset), size_(size), border_(border) {}

std::vector<Vec2> PhysicsShapeEdgeBox::cornersAt(const Vec2& scale) const {
    const float w = size_.width / 2, h = size_.height / 2;
    // The offset is added before scaling, so it grows with the node just as the box does.
    const Vec2& o = getOffset();
    return {scaled(o + Vec2(-w, -h), scale), scaled(o + Vec2(-w, h), scale), scaled(o + Vec2(w, h), scale),
            scaled(o + Vec2(w, -h), scale)};
}

double PhysicsShapeEdgeBox::radiusAt(const Vec2& scale) const {
    // Half the border, times the mean scale: a border of 4 at scale (2, 1) gives a segment radius
    // of 3.
    return border_ * 0.5 * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5;
}

std::vector<cpShape*> PhysicsShapeEdgeBox::makeShapes(cpBody* body, const Vec2& scale) const {
    const std::vector<Vec2> corners = cornersAt(scale);
    std::vector<cpShape*> segments;
    for (size_t i = 0; i < kSides; ++i)
        segments.push_back(
            cpSegmentShapeNew(body, toCp(corners[i]), toCp(corners[(i + 1) % kSides]), radiusAt(scale)));
    linkNeighbours(segments, corners);
    return segments;
}

void PhysicsShapeEdgeBox::refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const {
    const std::vector<Vec2> corners = cornersAt(scale);
    for (size_t i = 0; i < kSides; ++i) {
        cpSegmentShapeSetEndpoints(shapes[i], toCp(corners[i]), toCp(corners[(i + 1) % kSides]));
        cpSegmentShapeSetRadius(shapes[i], radiusAt(scale));
    }
    // The links hold corner positions, so they have to be renewed after the endpoints move.
    linkNeighbours(shapes, corners);
}

}  // namespace engine
