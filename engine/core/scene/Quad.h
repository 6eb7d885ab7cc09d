#pragma once

#include "base/Color4B.h"
#include "base/Vec2.h"

namespace engine {

// One corner of a sprite's quad: position in the sprite's own space (points,
// y up), texture coordinates in 0..1 of the texture (u right, v down from the
// texture's top), colour with the displayed opacity as alpha.
struct QuadVertex {
    Vec2 position;
    Vec2 texCoords;
    Color4B color;
};

// The four corners of a sprite as it is drawn (bottom-left, bottom-right,
// top-left, top-right in its own space). Flips swap the texture coordinates,
// not the positions.
struct Quad {
    QuadVertex bl;
    QuadVertex br;
    QuadVertex tl;
    QuadVertex tr;
};

}  // namespace engine
