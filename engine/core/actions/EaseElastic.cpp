/*
 * Stores the elastic period, replacing zero or negative ones with DEFAULT_PERIOD.
 */
#include "core/actions/EaseElastic.h"

namespace engine {

bool EaseElastic::initWithPeriod(ActionInterval* action, float period) {
    period_ = period > 0 ? period : DEFAULT_PERIOD;
    return initWithAction(action);
}

}  // namespace engine
