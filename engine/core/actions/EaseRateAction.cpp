/*
 * Stores the rate as given, then takes the inner action.
 */
#include "core/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithRate(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action);
}

}  // namespace engine
