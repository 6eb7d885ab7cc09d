#pragma once

#include "minigames/FakeRotate.h"

// A card turning about its vertical axis: at 0 degrees the sprite's own
// rectangle, edge-on at 90 and 270, mirrored at 180. The memory cards flip
// with it.
class FakeRotateY : public FakeRotate {
public:
    static FakeRotateY* create(float duration, float startAngle, float endAngle,
                               float perspective = kDefaultPerspective);

    FakeRotateY* clone() const override;
    // The same turn played back, from the end angle to the start angle.
    FakeRotateY* reverse() const override;

protected:
    FakeRotateY() = default;
    ~FakeRotateY() override;

    float halfSizeOf(const engine::Sprite& sprite) const override;
    void placeCorners(engine::Quad& quad, float phi) const override;
};
