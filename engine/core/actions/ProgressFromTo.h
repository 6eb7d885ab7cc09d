#pragma once

#include "core/actions/ActionInterval.h"

namespace engine {

class PercentageTarget;

// Drives a PercentageTarget node's percentage from one value to another.
// A target that is no PercentageTarget is logged and left alone.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

    // The target as a PercentageTarget, or nullptr (logged).
    static PercentageTarget* percentageTargetOf(Node* target, const char* actionName);

protected:
    ProgressFromTo() = default;
    bool initWithRange(float duration, float fromPercentage, float toPercentage);

    float from_ = 0;
    float to_ = 100;
    PercentageTarget* percentageTarget_ = nullptr;
};

}  // namespace engine
