#pragma once

#include "core/actions/EaseRateAction.h"

namespace engine {

// Slow start and end, by a rate.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
