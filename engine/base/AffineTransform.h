#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {

// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by an angle in radians, counter-clockwise.
    static AffineTransform rotation(float radians);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this then other: (other * this)(p) = other(this(p)).
    AffineTransform then(const AffineTransform& other) const;
    AffineTransform inverted() const;
    float determinant() const { return a * d - b * c; }

    static const AffineTransform IDENTITY;
};

}  // namespace engine
