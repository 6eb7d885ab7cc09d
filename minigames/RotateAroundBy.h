#pragma once

#include "minigames/OrbitAction.h"

// Turns a node by the angle while carrying it around the centre by the
// same angle.
class RotateAroundBy : public OrbitAction {
public:
    static RotateAroundBy* create(float duration, float angle, const engine::Vec2& centre);

    RotateAroundBy* clone() const override;
    RotateAroundBy* reverse() const override;

protected:
    RotateAroundBy() : OrbitAction(Angle::relative, Turning::turnsNode) {}
    ~RotateAroundBy() override;
};
