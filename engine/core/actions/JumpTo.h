#pragma once

#include "core/actions/JumpBy.h"

namespace engine {

// Hops the target to a position (the delta is taken at the start).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    Vec2 end_;
};

}  // namespace engine
