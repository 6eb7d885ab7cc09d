/*
 * Scales the vector from rest to touch to length r; the dx == 0 branch also keeps d from being
 * zero.
 */
#include "stage/EyeFollow.h"

#include <cmath>

using engine::Vec2;

Vec2 EyeFollow::lookAt(const Vec2& rest, const Vec2& touch, float r, float rv) {
    const float dx = touch.x - rest.x;
    const float dy = touch.y - rest.y;
    if (dx == 0) return {rest.x, dy >= 0 ? rest.y + rv : rest.y - rv};
    const float d = std::sqrt(dx * dx + dy * dy);
    return {rest.x + r * dx / d, rest.y + r * dy / d};
}
