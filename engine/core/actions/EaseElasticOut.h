#pragma once

#include "core/actions/EaseElastic.h"

namespace engine {

// Shoots past the end and springs back onto it.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
