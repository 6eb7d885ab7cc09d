/*
 * Interpolates between the position read at the start and a fixed destination. Each update
 * overwrites the position, so unlike MoveBy it discards what others did to it meanwhile.
 */
#include "core/actions/MoveTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return finishCreate(new (std::nothrow) MoveTo(), [&](MoveTo* action) {
        if (!action->initWithDuration(duration)) return false;
        action->end_ = position;
        return true;
    });
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // In float, start_ + (end_ - start_) can miss end_ by a rounding error, so t = 1 uses end_
    // itself.
    target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveTo* MoveTo::reverse() const {
    log("MoveTo: an absolute move has no reverse; using a copy");
    return clone();
}

}  // namespace engine
