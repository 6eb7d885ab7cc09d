#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin at its bottom-left corner.
//
// Edge semantics, used by every hit and contact test of the game:
// - containsPoint is closed on all four edges: a point on an edge is inside.
// - intersectsRect is closed too: two rectangles that only touch along an edge
//   or at a corner intersect.
// - An empty rectangle (width or height 0) still contains the points of its
//   degenerate edge.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    bool containsPoint(const Vec2& p) const;
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator==(const Rect& other) const { return equals(other); }

    static const Rect ZERO;
};

}  // namespace engine
