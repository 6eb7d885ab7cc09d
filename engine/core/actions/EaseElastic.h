#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// An ease whose elastic curve has a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    EaseElastic() = default;
    bool initWithPeriod(ActionInterval* action, float period);

    float period_ = DEFAULT_PERIOD;
};

}  // namespace engine
