/*
 * Moves a point between two positions by elapsed time; start resets the clock, and step ends the
 * move.
 */
#include "ui/AutoScroll.h"

#include "core/scheduler/TimeTolerance.h"

namespace engine {

void AutoScroll::start(const Vec2& from, const Vec2& to, float duration, bool attenuated) {
    from_ = from;
    to_ = to;
    duration_ = duration;
    elapsed_ = 0;
    attenuated_ = attenuated;
    active_ = true;
}

Vec2 AutoScroll::step(float dt) {
    elapsed_ += dt;
    // Tested before the division, so a zero duration jumps straight to the target.
    if (elapsed_ + TIME_TOLERANCE >= duration_) {
        active_ = false;
        return to_;
    }
    float t = elapsed_ / duration_;
    if (attenuated_) {
        const float rest = 1 - t;
        // At half time this gives 1 - 0.125 = 0.875.
        t = 1 - rest * rest * rest;
    }
    return from_.lerp(to_, t);
}

}  // namespace engine
