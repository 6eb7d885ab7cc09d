#pragma once

#include "core/actions/EaseRateAction.h"

namespace engine {

// t to the power 1 / rate: slow end.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
