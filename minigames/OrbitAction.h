#pragma once

#include "base/Vec2.h"
#include "core/actions/ActionInterval.h"

// Carries a node around a centre point (parent space) by an angle over the
// duration, clockwise for positive degrees as node rotations go, optionally
// turning the node by the same angle. "To" forms take the turn from the
// node's rotation to the angle, the short way; "by" forms the angle itself.
class OrbitAction : public engine::ActionInterval {
public:
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    float getAngle() const { return angle_; }
    const engine::Vec2& getCentre() const { return centre_; }

    // A point turned clockwise about the centre by the degrees.
    static engine::Vec2 turnedAround(const engine::Vec2& point, const engine::Vec2& centre, float degrees);

protected:
    enum class Angle { absolute, relative };
    enum class Turning { turnsNode, keepsRotation };

    OrbitAction(Angle angle, Turning turning) : angle_kind_(angle), turning_(turning) {}
    ~OrbitAction() override;

    bool init(float duration, float angle, const engine::Vec2& centre);

    float angle_ = 0;
    engine::Vec2 centre_;

private:
    Angle angle_kind_;
    Turning turning_;
    engine::Vec2 start_position_;
    float start_rotation_ = 0;
    float delta_ = 0;
};
