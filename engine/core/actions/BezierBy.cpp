/*
 * Moves a node along a cubic curve by adding the curve's offset at progress t to a base position.
 * The base also takes in moves made by others between updates, so several relative moves can share
 * one node.
 */
#include "core/actions/BezierBy.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

namespace {
// Cubic Bezier from 0 through control values b and c to d.
float bezierAt(float b, float c, float d, float t) {
    // The start value is 0, so the u * u * u term drops out.
    const float u = 1 - t;
    return 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return finishCreate(new (std::nothrow) BezierBy(), [&](BezierBy* action) {
        return action->initWithConfig(duration, config);
    });
}

bool BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2 offset(bezierAt(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
                      bezierAt(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t));
    // If the target was left at 10 and is now at 13, the base shifts by 3.
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + offset;
    target_->setPosition(position);
    previous_ = position;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to its end point.
    const Vec2 end = config_.endPosition;
    // With controls 2 and 7 and end 10, this gives controls -3 and -8 and end -10.
    return create(duration_, BezierConfig{config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

}  // namespace engine
