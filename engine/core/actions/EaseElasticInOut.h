/*
 * An elastic ease whose curve is symmetric about its middle, so its reverse keeps the same type
 * and period.
 */
#pragma once

#include "core/actions/EaseElastic.h"

namespace engine {

// Springs at both ends.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    EaseElasticInOut* clone() const override;
    EaseElasticInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
