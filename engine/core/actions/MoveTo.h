#pragma once

#include "core/actions/ActionInterval.h"
#include "base/Vec2.h"

namespace engine {

// Moves the target in a straight line from where it is at the start to a
// position, reached exactly at the end.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
