#pragma once

#include "base/Vec2.h"

namespace engine {

// One programmed move of a scroll view's content: elapsed time to position.
// Attenuated moves start fast and slow to a stop (cubic ease-out); the
// others run at a constant speed.
class AutoScroll {
public:
    void start(const Vec2& from, const Vec2& to, float duration, bool attenuated);
    void stop() { active_ = false; }
    // Advances by dt and returns the new position; the last step lands
    // exactly on the target and ends the move.
    Vec2 step(float dt);

    bool isActive() const { return active_; }
    const Vec2& getTarget() const { return to_; }

private:
    Vec2 from_;
    Vec2 to_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool attenuated_ = false;
    bool active_ = false;
};

}  // namespace engine
