#pragma once

#include "core/actions/ProgressFromTo.h"

namespace engine {

// Drives a PercentageTarget node's percentage from its value at the start to
// a value.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;
};

}  // namespace engine
