#pragma once

#include "minigames/OrbitAction.h"

// Carries a node around the centre by the turn from its rotation to the
// angle (the short way); its rotation stays.
class MoveAroundTo : public OrbitAction {
public:
    static MoveAroundTo* create(float duration, float angle, const engine::Vec2& centre);

    MoveAroundTo* clone() const override;
    MoveAroundTo* reverse() const override;

protected:
    MoveAroundTo() : OrbitAction(Angle::absolute, Turning::keepsRotation) {}
    ~MoveAroundTo() override;
};
