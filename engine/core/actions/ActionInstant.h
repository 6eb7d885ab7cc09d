#pragma once

#include "core/actions/FiniteTimeAction.h"

namespace engine {

// An action of duration 0: its effect happens once, in update(), on its
// first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine
