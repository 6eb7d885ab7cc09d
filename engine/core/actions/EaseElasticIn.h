#pragma once

#include "core/actions/EaseElastic.h"

namespace engine {

// Springs up from the start, then shoots to the end.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
