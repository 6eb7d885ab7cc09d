/*
 * Turns a sprite's quad about its horizontal axis, working out the corners from half the height
 * and the current angle. clone and reverse go through create and so through the shared init, which
 * leaves the new action without a target until it is started.
 */
#include "minigames/FakeRotateX.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Quad.h"
#include "core/scene/Sprite.h"

using namespace engine;

FakeRotateX* FakeRotateX::create(float duration, float startAngle, float endAngle, float perspective) {
    return finishCreate(new (std::nothrow) FakeRotateX(), [&](FakeRotateX* action) {
        return action->init(duration, startAngle, endAngle, perspective);
    });
}

FakeRotateX::~FakeRotateX() = default;

FakeRotateX* FakeRotateX::clone() const { return create(duration_, startAngle, endAngle, perspective); }

FakeRotateX* FakeRotateX::reverse() const { return create(duration_, endAngle, startAngle, perspective); }

float FakeRotateX::halfSizeOf(const Sprite& sprite) const { return sprite.getContentSize().height / 2; }

// The bottom edge swings back (narrower), the top edge forward (wider).
void FakeRotateX::placeCorners(Quad& quad, float phi) const {
    const float r = halfSize;
    const float w = target->getContentSize().width;
    const float across = r * std::cos(phi);
    // With height 120 and divisor 6, 90 degrees gives depth 10: the top edge is 20 wider, the
    // bottom 20 narrower.
    const float depth = r * std::sin(phi) / perspective;
    quad.tl.position = Vec2(-depth, r + across);
    quad.bl.position = Vec2(depth, r - across);
    quad.tr.position = Vec2(w + depth, r + across);
    quad.br.position = Vec2(w - depth, r - across);
}
