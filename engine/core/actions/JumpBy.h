#pragma once

#include "core/actions/ActionInterval.h"
#include "base/Vec2.h"

namespace engine {

// Moves the target by a delta in a number of parabolic hops of a height.
// Stacks with other moves, like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;
    bool initWithJump(float duration, const Vec2& delta, float height, int jumps);

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
