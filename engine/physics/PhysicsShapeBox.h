#pragma once

#include "physics/PhysicsShapePolygon.h"
#include "base/Size.h"

namespace engine {

// A rectangle centred on the offset.
class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    // nullptr (and a log line) for a size without area.
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                   const Vec2& offset = Vec2::ZERO, float radius = 0);

    const Size& getSize() const { return size_; }

protected:
    PhysicsShapeBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius);

private:
    Size size_;
};

}  // namespace engine
