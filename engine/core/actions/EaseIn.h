#pragma once

#include "core/actions/EaseRateAction.h"

namespace engine {

// t to the power rate: slow start.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
