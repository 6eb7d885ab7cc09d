/*
 * Writes start_ plus a growing share of the delta at each update, after correcting start_ for
 * movement that others made since the last write.
 */
#include "core/actions/MoveBy.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* action) {
        return action->initWithDelta(duration, delta);
    });
}

bool MoveBy::initWithDelta(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // If this action last wrote x = 10 and the node is now at 13, start_ moves by 3, so this and
    // later positions keep the 3.
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

}  // namespace engine
