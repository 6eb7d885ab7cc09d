#include "core/actions/JumpTo.h"

#include <new>

#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new (std::nothrow) JumpTo();
    action->initWithJump(duration, Vec2::ZERO, height, jumps);
    action->end_ = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const {
    log("JumpTo: an absolute jump has no reverse; using a copy");
    return clone();
}

}  // namespace engine
