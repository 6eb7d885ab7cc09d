/*
 * Moves the target along a straight line with a vertical parabola added, writing a whole position
 * at each update. start_ is the origin of the path and previous_ the last position written; the
 * two together let update() notice movement made by others.
 */
#include "core/actions/JumpBy.h"

#include <cmath>
#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return finishCreate(new (std::nothrow) JumpBy(), [&](JumpBy* action) {
        return action->initWithJump(duration, delta, height, jumps);
    });
}

bool JumpBy::initWithJump(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The fraction within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop, where lift is height_ * 4 * 0.25 = height_. At t = 1, fmod(2, 1) is 0, so the target
    // lands without lift.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4 * hop * (1 - hop);
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(position);
    previous_ = position;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

}  // namespace engine
