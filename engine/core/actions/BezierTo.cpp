/*
 * Turns a path in absolute coordinates into the relative one that the base class plays, using the
 * target's position at each start.
 */
#include "core/actions/BezierTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return finishCreate(new (std::nothrow) BezierTo(), [&](BezierTo* action) {
        if (!action->initWithConfig(duration, config)) return false;
        // Kept apart from config_, which startWithTarget overwrites, so restarts and clones still
        // have the given points.
        action->absolute_ = config;
        return true;
    });
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // From a start at 100, an end at 130 becomes 30.
    config_ = BezierConfig{absolute_.controlPoint1 - start, absolute_.controlPoint2 - start,
                           absolute_.endPosition - start};
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

BezierTo* BezierTo::reverse() const {
    log("BezierTo: an absolute path has no reverse; using a copy");
    return clone();
}

}  // namespace engine
