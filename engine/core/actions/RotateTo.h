#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {

// Turns the target (degrees, clockwise) to an angle the shortest way: the
// start angle is taken mod 360 (keeping its sign, as fmod does) and the
// difference to the destination folded into [-180, 180]. The final rotation
// is start mod 360 + difference, the destination up to whole turns.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    // The turn this action makes from a start angle: {start mod 360, difference}.
    struct Turn {
        float start;
        float difference;
    };
    static Turn shortestTurn(float startDegrees, float destinationDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    float destination_ = 0;
    Turn turn_{0, 0};
};

}  // namespace engine
