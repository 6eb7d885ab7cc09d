/*
 * Defines the shared vector constants and the operations that need square roots or trigonometry.
 * Anchors are fractions of a size, with y growing upwards: top is 1, bottom 0.
 */
#include "base/Vec2.h"

#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ONE{1, 1};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::getNormalized() const {
    float len = length();
    // A zero vector has no direction and comes back unchanged, which avoids dividing by zero.
    return len == 0 ? *this : Vec2(x / len, y / len);
}

float Vec2::getAngle() const { return std::atan2(y, x); }

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    // Works on the offset from the pivot, then adds the pivot back: (2,1) about (1,1) by 90
    // degrees has offset (1,0), which turns to (0,1) and gives (1,2).
    Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace engine
