#pragma once

#include "base/Color4B.h"
#include "base/Vec2.h"

namespace engine {

// One corner of a triangle as the rasteriser takes it.
struct RasterVertex {
    Vec2 position;   // target pixels, origin at the target's bottom-left corner, y up
    Vec2 texCoords;  // 0..1 of the texture, v down from its top row
    Color4B color;   // multiplies the texel (tint and opacity)
};

}  // namespace engine
