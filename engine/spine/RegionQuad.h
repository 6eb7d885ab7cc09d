#pragma once

#include <array>
#include <string>

#include "base/Vec2.h"

namespace engine {

struct AtlasRegion;

// What a renderer needs to draw one slot's region attachment: the four
// corners in the skeleton's space (bottom-left, bottom-right, top-right,
// top-left of the picture) and the atlas region to take the pixels from
// (nullptr when the atlas lacks it).
struct RegionQuad {
    std::string slotName;
    std::string attachmentName;
    std::string regionName;
    std::array<Vec2, 4> corners;
    const AtlasRegion* region = nullptr;
};

}  // namespace engine
