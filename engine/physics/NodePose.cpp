/*
 * Translates between node transforms and the position, angle and scale that physics uses. Reading
 * takes the world matrix apart; placing works through the parent's inverse transform.
 */
#include "physics/NodePose.h"

#include <cmath>

#include "core/scene/Node.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

NodePose NodePose::of(const Node* node) {
    const AffineTransform t = node->getNodeToWorldTransform();
    NodePose pose;
    pose.position = t.apply(node->getAnchorPointInPoints());
    pose.angle = std::atan2(t.b, t.a);
    const float sx = std::hypot(t.a, t.b);
    // The determinant carries the mirroring: a = 2, d = -3 and b = c = 0 give sx = 2 and a y scale
    // of -6 / 2 = -3.
    pose.scale = {sx, sx > 0 ? t.determinant() / sx : std::hypot(t.c, t.d)};
    return pose;
}

bool NodePose::isFinite() const {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle) && std::isfinite(scale.x) &&
           std::isfinite(scale.y);
}

void NodePose::place(Node* node, const Vec2& worldPosition, float worldAngle, bool turn) {
    Node* parent = node->getParent();
    if (parent && std::fabs(parent->getNodeToWorldTransform().determinant()) < 1e-12f) return;
    if (turn) {
        const float parentAngle = parent ? of(parent).angle : 0;
        node->setRotation(nodeDegreesFromRadians(worldAngle - parentAngle));
    }
    const AffineTransform toParent = parent ? parent->getWorldToNodeTransform() : AffineTransform::IDENTITY;
    // Measured after the turn, so a shift caused by turning is corrected too. Subtracting two
    // points in parent space cancels the parent's translation.
    const Vec2 current = of(node).position;
    node->setPosition(node->getPosition() + toParent.apply(worldPosition) - toParent.apply(current));
}

// The sign flips the direction: 90 degrees clockwise become -pi/2.
float NodePose::radiansFromNodeDegrees(float degrees) { return -degrees * kPi / 180; }

float NodePose::nodeDegreesFromRadians(float radians) { return -radians * 180 / kPi; }

}  // namespace engine
