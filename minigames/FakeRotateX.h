#pragma once

#include "minigames/FakeRotate.h"

// A card turning about its horizontal axis: at 0 degrees the sprite's own
// rectangle, edge-on at 90 and 270, mirrored at 180.
class FakeRotateX : public FakeRotate {
public:
    static FakeRotateX* create(float duration, float startAngle, float endAngle,
                               float perspective = kDefaultPerspective);

    FakeRotateX* clone() const override;
    // The same turn played back, from the end angle to the start angle.
    FakeRotateX* reverse() const override;

protected:
    FakeRotateX() = default;
    ~FakeRotateX() override;

    float halfSizeOf(const engine::Sprite& sprite) const override;
    void placeCorners(engine::Quad& quad, float phi) const override;
};
