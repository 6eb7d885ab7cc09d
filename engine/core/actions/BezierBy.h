#pragma once

#include "core/actions/ActionInterval.h"
#include "base/Vec2.h"

namespace engine {

// A cubic Bezier path: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bezier path given relative to its start
// position. Stacks with other moves, like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;
    bool initWithConfig(float duration, const BezierConfig& config);

    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
