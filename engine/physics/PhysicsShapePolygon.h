#pragma once

#include <vector>

#include "physics/PhysicsShape.h"

namespace engine {

// A convex polygon: the convex hull of the points (any winding), moved by the
// offset, with an optional rounding radius.
class PhysicsShapePolygon : public PhysicsShape {
public:
    // nullptr (and a log line) for fewer than three points.
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PhysicsMaterial(),
                                       const Vec2& offset = Vec2::ZERO, float radius = 0);

    // As given, before the offset.
    const std::vector<Vec2>& getPoints() const { return points_; }
    float getRadius() const { return radius_; }

protected:
    PhysicsShapePolygon(Type type, std::vector<Vec2> points, const PhysicsMaterial& material, const Vec2& offset,
                        float radius);
    static bool validPoints(const Vec2* points, int count);

    std::vector<cpShape*> makeShapes(cpBody* body, const Vec2& scale) const override;
    void refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const override;
    double areaAt(const Vec2& scale) const override;
    double momentAt(double mass, const Vec2& scale) const override;

private:
    double radiusAt(const Vec2& scale) const;

    std::vector<Vec2> points_;
    float radius_;
};

}  // namespace engine
