#pragma once

#include "minigames/OrbitAction.h"

// Carries a node around the centre by the angle; its rotation stays.
class MoveAroundBy : public OrbitAction {
public:
    static MoveAroundBy* create(float duration, float angle, const engine::Vec2& centre);

    MoveAroundBy* clone() const override;
    MoveAroundBy* reverse() const override;

protected:
    MoveAroundBy() : OrbitAction(Angle::relative, Turning::keepsRotation) {}
    ~MoveAroundBy() override;
};
