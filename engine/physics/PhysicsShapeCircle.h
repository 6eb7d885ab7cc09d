#pragma once

#include "physics/PhysicsShape.h"

namespace engine {

// A disc. Under a non-uniform node scale the radius takes the mean of the two
// scales.
class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);

    float getRadius() const { return radius_; }

protected:
    PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);

    std::vector<cpShape*> makeShapes(cpBody* body, const Vec2& scale) const override;
    void refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const override;
    double areaAt(const Vec2& scale) const override;
    double momentAt(double mass, const Vec2& scale) const override;

private:
    double radiusAt(const Vec2& scale) const;

    float radius_;
};

}  // namespace engine
