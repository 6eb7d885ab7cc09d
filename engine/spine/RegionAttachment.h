#pragma once

#include <array>
#include <string>

#include "base/AffineTransform.h"
#include "base/Vec2.h"

namespace engine {

struct AtlasRegion;

// A rectangular picture placed on a bone: centre (x, y), rotation (degrees,
// counter-clockwise) and scale relative to the bone, size in skeleton units
// (already multiplied by the skeleton scale).
struct RegionAttachment {
    std::string name;  // the key the slot refers to
    std::string path;  // the atlas region's name
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;

    // Corners (bottom-left, bottom-right, top-right, top-left) in the bone's
    // space. With a region whose blank edges were stripped, the quad covers
    // only the packed pixels, as drawn; without a region, the full rectangle.
    std::array<Vec2, 4> computeLocalCorners(const AtlasRegion* region) const;
    // The same corners through a bone's world transform.
    std::array<Vec2, 4> computeWorldCorners(const AffineTransform& boneWorld,
                                            const AtlasRegion* region) const;
};

}  // namespace engine
