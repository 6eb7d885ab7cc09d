/*
 * Computes a sprite's corners for a turn about its vertical axis: the cosine of the angle squeezes
 * the width, the sine slants the upper and lower edges. The half width is the one measured at the
 * start, while the height is read afresh at every step.
 */
#include "minigames/FakeRotateY.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Quad.h"
#include "core/scene/Sprite.h"

using namespace engine;

FakeRotateY* FakeRotateY::create(float duration, float startAngle, float endAngle, float perspective) {
    return finishCreate(new (std::nothrow) FakeRotateY(), [&](FakeRotateY* action) {
        return action->init(duration, startAngle, endAngle, perspective);
    });
}

FakeRotateY::~FakeRotateY() = default;

FakeRotateY* FakeRotateY::clone() const { return create(duration_, startAngle, endAngle, perspective); }

FakeRotateY* FakeRotateY::reverse() const { return create(duration_, endAngle, startAngle, perspective); }

float FakeRotateY::halfSizeOf(const Sprite& sprite) const { return sprite.getContentSize().width / 2; }

// The left edge swings back (shorter), the right edge forward (longer).
void FakeRotateY::placeCorners(Quad& quad, float phi) const {
    const float r = halfSize;
    const float h = target->getContentSize().height;
    // With width 100, 60 degrees puts the side edges at x 25 and 75, half the width.
    const float across = r * std::cos(phi);
    const float depth = r * std::sin(phi) / perspective;
    quad.tl.position = Vec2(r - across, h - depth);
    quad.bl.position = Vec2(r - across, depth);
    quad.tr.position = Vec2(r + across, h + depth);
    quad.br.position = Vec2(r + across, -depth);
}
