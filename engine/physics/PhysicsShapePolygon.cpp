/*
 * Implements a convex polygon whose chipmunk geometry, area and moment all come from the same hull
 * of the offset, scaled points. The hull is recomputed from the stored points for each use, so
 * repeated rescaling adds no rounding error. create() accepts only finite points that span an
 * area; subclasses that call the constructor directly must ensure this themselves.
 */
#include "physics/PhysicsShapePolygon.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <new>

#include "base/Create.h"
#include "physics/CpConvert.h"
#include "base/Log.h"

namespace engine {

namespace {
// Convex hull of the offset, scaled points, counter-clockwise.
std::vector<cpVect> hullOf(const std::vector<Vec2>& points, const Vec2& offset, const Vec2& scale) {
    // The hull is taken after scaling because a negative scale on one axis reverses the winding,
    // and rebuilding it restores the counter-clockwise order.
    std::vector<cpVect> input;
    input.reserve(points.size());
    for (const Vec2& point : points) input.push_back(cpv((point.x + offset.x) * scale.x, (point.y + offset.y) * scale.y));
    // The hull has at most as many points as the input, so the buffer starts at that size and is
    // cut to the returned count.
    std::vector<cpVect> hull(input.size());
    const int count = cpConvexHull(static_cast<int>(input.size()), input.data(), hull.data(), nullptr, 0.0);
    hull.resize(static_cast<size_t>(count));
    return hull;
}
}  // namespace

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset, float radius) {
    if (!validPoints(points, count)) return nullptr;
    return finishCreate(new (std::nothrow) PhysicsShapePolygon(Type::POLYGON, std::vector<Vec2>(points, points + count),
                                                               material, offset, radius));
}

bool PhysicsShapePolygon::validPoints(const Vec2* points, int count) {
    if (!points || count < 3) {
        log("PhysicsShapePolygon: a polygon needs at least three points, got %d", points ? count : 0);
        return false;
    }
    // Done before the hull is computed, since its comparisons mean nothing with NaN coordinates.
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            log("PhysicsShapePolygon: point %d is not a finite number", i);
            return false;
        }
    }
    std::vector<cpVect> input;
    for (int i = 0; i < count; ++i) input.push_back(toCp(points[i]));
    std::vector<cpVect> hull(input.size());
    // Points on a line reduce to their two ends: (0, 0), (1, 1), (2, 2) give a count of 2 and are
    // refused.
    if (cpConvexHull(count, input.data(), hull.data(), nullptr, 0.0) < 3) {
        log("PhysicsShapePolygon: the points are on one line");
        return false;
    }
    return true;
}

PhysicsShapePolygon::PhysicsShapePolygon(Type type, std::vector<Vec2> points, const PhysicsMaterial& material,
                                         const Vec2& offset, float radius)
    : PhysicsShape(type, material, offset), points_(std::move(points)), radius_(radius) {}

double PhysicsShapePolygon::radiusAt(const Vec2& scale) const {
    // Radius 2 at scale (1, 3) becomes 2 * 4 * 0.5 = 4.
    return radius_ * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5;
}

std::vector<cpShape*> PhysicsShapePolygon::makeShapes(cpBody* body, const Vec2& scale) const {
    std::vector<cpVect> hull = hullOf(points_, getOffset(), scale);
    // The raw constructor takes the vertices as they are, so they must already be a convex,
    // counter-clockwise hull.
    return {cpPolyShapeNewRaw(body, static_cast<int>(hull.size()), hull.data(), radiusAt(scale))};
}

void PhysicsShapePolygon::refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const {
    std::vector<cpVect> hull = hullOf(points_, getOffset(), scale);
    cpPolyShapeSetVertsRaw(shapes.front(), static_cast<int>(hull.size()), hull.data());
    cpPolyShapeSetRadius(shapes.front(), radiusAt(scale));
}

double PhysicsShapePolygon::areaAt(const Vec2& scale) const {
    std::vector<cpVect> hull = hullOf(points_, getOffset(), scale);
    // The rounding radius adds a rim to the area, and so to the mass derived from it.
    return cpAreaForPoly(static_cast<int>(hull.size()), hull.data(), radiusAt(scale));
}

double PhysicsShapePolygon::momentAt(double mass, const Vec2& scale) const {
    std::vector<cpVect> hull = hullOf(points_, getOffset(), scale);
    // The hull already contains the offset; passing it again instead of zero would count it twice.
    return cpMomentForPoly(mass, static_cast<int>(hull.size()), hull.data(), cpvzero, radiusAt(scale));
}

}  // namespace engine
