#pragma once

#include "core/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with clean-up by default, which also
// stops the target's actions, this one's sequence included). The target
// stays alive until the action manager's step returns.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
