#pragma once

#include "core/actions/ActionInterval.h"
#include "base/Vec2.h"

namespace engine {

// Moves the target by a delta. Moves stack: when something else moves the
// target meanwhile (another move, a drag), this one adds its delta on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;
    bool initWithDelta(float duration, const Vec2& delta);

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
