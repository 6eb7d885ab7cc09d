#pragma once

#include "physics/PhysicsShape.h"
#include "base/Size.h"

namespace engine {

// The outline of a rectangle centred on the offset: four segments as thick as
// the border. It has no area, so it adds no mass; bodies made of it are static.
class PhysicsShapeEdgeBox : public PhysicsShape {
public:
    // nullptr (and a log line) for a negative size or border.
    static PhysicsShapeEdgeBox* create(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                       float border = 1, const Vec2& offset = Vec2::ZERO);

    const Size& getSize() const { return size_; }
    float getBorder() const { return border_; }

protected:
    PhysicsShapeEdgeBox(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);

    std::vector<cpShape*> makeShapes(cpBody* body, const Vec2& scale) const override;
    void refitShapes(const std::vector<cpShape*>& shapes, const Vec2& scale) const override;
    double areaAt(const Vec2&) const override { return 0; }
    double momentAt(double, const Vec2&) const override { return 0; }

private:
    // Corners in order around the box, offset and scaled.
    std::vector<Vec2> cornersAt(const Vec2& scale) const;
    double radiusAt(const Vec2& scale) const;

    Size size_;
    float border_;
};

}  // namespace engine
