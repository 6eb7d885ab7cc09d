/*
 * Moves a node along a circle: startWithTarget fixes the start and the total turn, then update
 * places the node for each fraction t.
 */
#include "minigames/OrbitAction.h"

#include <cmath>

#include "core/actions/RotateTo.h"
#include "core/scene/Node.h"

using namespace engine;

namespace {

const float kPi = 3.14159265358979f;

}  // namespace

OrbitAction::~OrbitAction() = default;

bool OrbitAction::init(float duration, float angle, const Vec2& centre) {
    angle_ = angle;
    centre_ = centre;
    return initWithDuration(duration);
}

Vec2 OrbitAction::turnedAround(const Vec2& point, const Vec2& centre, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Vec2 arm = point - centre;
    // Clockwise with y up: (0, 10) about the origin by 90 degrees gives (10, 0).
    return centre + Vec2(arm.x * c + arm.y * s, -arm.x * s + arm.y * c);
}

void OrbitAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_position_ = target->getPosition();
    start_rotation_ = target->getRotation();
    if (angle_kind_ == Angle::relative) {
        delta_ = angle_;
        return;
    }
    const RotateTo::Turn turn = RotateTo::shortestTurn(start_rotation_, angle_);
    // The difference counts from the start that shortestTurn returns, so both must be taken
    // together.
    start_rotation_ = turn.start;
    delta_ = turn.difference;
}

void OrbitAction::update(float t) {
    if (!target_) return;
    const float turned = delta_ * t;
    // Computed from the start position each time, so rounding errors don't pile up.
    target_->setPosition(turnedAround(start_position_, centre_, turned));
    if (turning_ == Turning::turnsNode) target_->setRotation(start_rotation_ + turned);
}
