#pragma once

#include "minigames/OrbitAction.h"

// Turns a node to the angle (the short way) while carrying it around the
// centre by the same turn.
class RotateAroundTo : public OrbitAction {
public:
    static RotateAroundTo* create(float duration, float angle, const engine::Vec2& centre);

    RotateAroundTo* clone() const override;
    RotateAroundTo* reverse() const override;

protected:
    RotateAroundTo() : OrbitAction(Angle::absolute, Turning::turnsNode) {}
    ~RotateAroundTo() override;
};
