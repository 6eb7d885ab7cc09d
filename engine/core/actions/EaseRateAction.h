#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// An ease whose curve has a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction() = default;
    bool initWithRate(ActionInterval* action, float rate);

    float rate_ = 2;
};

}  // namespace engine
