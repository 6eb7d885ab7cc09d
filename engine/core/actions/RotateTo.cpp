/*
 * Works out the turn once at the start, then interpolates from the reduced start angle, which may
 * differ from the node's own by whole turns.
 */
#include "core/actions/RotateTo.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return finishCreate(new (std::nothrow) RotateTo(), [&](RotateTo* action) {
        if (!action->initWithDuration(duration)) return false;
        action->destination_ = degrees;
        return true;
    });
}

RotateTo::Turn RotateTo::shortestTurn(float startDegrees, float destinationDegrees) {
    const float start = std::fmod(startDegrees, 360.0f);
    float difference = std::fmod(destinationDegrees - start, 360.0f);
    // The difference lies between -360 and 360 here, so one correction is enough. From 350 to 10
    // it is -340, which becomes 20, and the turn ends at 370. Exactly 180 or -180 stays as it is.
    if (difference > 180.0f) difference -= 360.0f;
    if (difference < -180.0f) difference += 360.0f;
    return {start, difference};
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    turn_ = shortestTurn(target->getRotation(), destination_);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(turn_.start + turn_.difference * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, destination_); }

RotateTo* RotateTo::reverse() const {
    log("RotateTo: an absolute turn has no reverse; using a copy");
    return clone();
}

}  // namespace engine
