/*
 * Reuses JumpBy's motion but stores a destination, and turns it into a delta when the action
 * starts.
 */
#include "core/actions/JumpTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return finishCreate(new (std::nothrow) JumpTo(), [&](JumpTo* action) {
        // The zero delta only fills the slot until startWithTarget() computes the real one.
        if (!action->initWithJump(duration, Vec2::ZERO, height, jumps)) return false;
        action->end_ = position;
        return true;
    });
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Recomputed at each start, so a repeated jump heads for the same end_ from wherever the
    // target then stands.
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const {
    log("JumpTo: an absolute jump has no reverse; using a copy");
    return clone();
}

}  // namespace engine
