/*
 * Builds the quad of a region attachment, first in its own axes around its centre, then turned and
 * moved into the bone's space and, on request, through the bone's world transform.
 */
#include "spine/RegionAttachment.h"

#include <cmath>

#include "spine/AtlasRegion.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

std::array<Vec2, 4> RegionAttachment::computeLocalCorners(const AtlasRegion* region) const {
    float left = -width / 2 * scaleX;
    float bottom = -height / 2 * scaleY;
    float right = width / 2 * scaleX;
    float top = height / 2 * scaleY;
    // Both original sizes are divisors below, so a zero in either keeps the full rectangle.
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Skeleton units per picture pixel. At scale 1, width 50 over an original 100 gives 0.5,
        // so offset 10 and packed width 80 put left at -25 + 5 = -20 and right at 20.
        float unitX = width / region->originalWidth * scaleX;
        float unitY = height / region->originalHeight * scaleY;
        left += region->offsetX * unitX;
        bottom += region->offsetY * unitY;
        right = left + region->width * unitX;
        top = bottom + region->height * unitY;
    }
    AffineTransform place =
        AffineTransform::rotation(rotation * kDegreesToRadians).then(AffineTransform::translation(x, y));
    return {place.apply(Vec2(left, bottom)), place.apply(Vec2(right, bottom)),
            place.apply(Vec2(right, top)), place.apply(Vec2(left, top))};
}

std::array<Vec2, 4> RegionAttachment::computeWorldCorners(const AffineTransform& boneWorld,
                                                          const AtlasRegion* region) const {
    std::array<Vec2, 4> corners = computeLocalCorners(region);
    for (Vec2& corner : corners) corner = boneWorld.apply(corner);
    return corners;
}

}  // namespace engine
