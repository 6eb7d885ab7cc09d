#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise), from its rotation at
// the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0;
    float start_ = 0;
};

}  // namespace engine
