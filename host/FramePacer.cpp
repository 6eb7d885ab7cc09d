/*
 * Adds each frame's length to a running due time and compares the clock with it to show or skip
 * the frame; start sets the first due time.
 */
#include "FramePacer.h"

namespace engine {

void FramePacer::start(double now) {
    nextDue_ = now;
    skippedInRow_ = 0;
}

FramePacer::Decision FramePacer::afterFrame(double now, double interval) {
    nextDue_ += interval;
    if (now - nextDue_ > kMaxLagSeconds) {
        ++restarts_;
        start(now);
        return {true, now};
    }
    const bool late = now > nextDue_;
    // Five late frames in a row are skipped; a sixth is shown and the count begins again.
    if (late && skippedInRow_ < kMaxSkipsInRow) {
        ++skippedInRow_;
        ++skipped_;
        return {false, nextDue_};
    }
    skippedInRow_ = 0;
    return {true, nextDue_};
}

}  // namespace engine
