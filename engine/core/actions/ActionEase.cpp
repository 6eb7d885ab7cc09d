/*
 * Feeds an inner action reshaped progress: the outer action keeps the time, and only update()
 * reaches the inner one, never step().
 */
#include "core/actions/ActionEase.h"

#include "core/actions/DelayTime.h"
#include "base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease; easing a zero delay");
        action = DelayTime::create(0);
        if (!action) return false;
    }
    inner_ = action;
    // Takes over the inner duration, so both cover the same time.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The ends are exact whatever the curve's rounding.
    if (t <= 0.0f || t >= 1.0f) {
        inner_->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    inner_->update(ease(t));
}

void ActionEase::stop() {
    // The inner action stops first, while this one still has its target.
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
