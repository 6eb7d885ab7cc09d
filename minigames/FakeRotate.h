#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {
struct Quad;
class Sprite;
}  // namespace engine

// A turn about one of the sprite's axes faked in 2D: every step moves the
// corners of the sprite's quad as a card turned by the angle and seen with a
// little perspective would show them. The node's rotation, position and scale
// stay; the quad keeps its last shape after the action ends. The two axes
// differ only in which half size they take and where the corners go.
class FakeRotate : public engine::ActionInterval {
public:
    static constexpr float kDefaultPerspective = 6;

    bool init(float duration, float startAngle, float endAngle, float perspective);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    float getStartAngle() const { return startAngle; }
    float getEndAngle() const { return endAngle; }
    float getDeltaAngle() const { return deltaAngle; }
    float getPerspective() const { return perspective; }

    // The turn from a start to an end angle as a rotate-to action makes it:
    // the start keeps its sign modulo 360, the difference goes the short way.
    struct Turn {
        float start;
        float delta;
    };
    static Turn normalisedTurn(float startDegrees, float endDegrees);

protected:
    FakeRotate() = default;
    ~FakeRotate() override;

    // Half of the content size along the axis the card turns across.
    virtual float halfSizeOf(const engine::Sprite& sprite) const = 0;
    // Places the four corners for the angle phi (radians).
    virtual void placeCorners(engine::Quad& quad, float phi) const = 0;

    float startAngle = 0;
    float endAngle = 0;
    float deltaAngle = 0;
    float halfSize = 0;
    float perspective = kDefaultPerspective;
    engine::Sprite* target = nullptr;
};
