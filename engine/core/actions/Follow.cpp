/*
 * Places the target afresh on each step from the followed node's position, with no duration or
 * progress involved.
 */
#include "core/actions/Follow.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "core/scene/Node.h"

namespace engine {

Follow* Follow::create(Node* followed) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(followed, Vec2(visible.width / 2, visible.height / 2));
}

Follow* Follow::create(Node* followed, const Vec2& centre) {
    if (!followed) log("Follow: no node to follow; the action ends at once");
    return finishCreate(new (std::nothrow) Follow(), [&](Follow* action) {
        action->followed_ = followed;
        action->centre_ = centre;
        return true;
    });
}

void Follow::step(float) {
    // With the centre at 400 and the followed node at 550, an unscaled target goes to -150, which
    // brings the node to 400.
    if (target_ && followed_) target_->setPosition(centre_ - followed_->getPosition());
}

// A null followed node counts as done, so step has nothing to do.
bool Follow::isDone() const { return !followed_ || !followed_->isRunning(); }

Follow* Follow::clone() const { return create(followed_.get(), centre_); }

Follow* Follow::reverse() const { return clone(); }

}  // namespace engine
