#pragma once

#include <string>

namespace engine {

class SpineAnimation;

// One animation played on a track of an AnimationState, current or queued.
// A pointer to it stays valid while the entry is current or queued, and
// during the end listener that reports its end.
class TrackEntry {
public:
    TrackEntry(const SpineAnimation& animation, int trackIndex, bool loop, float delay);

    const SpineAnimation& getAnimation() const { return *animation_; }
    const std::string& getAnimationName() const;
    float getAnimationDuration() const;
    int getTrackIndex() const { return trackIndex_; }
    bool getLoop() const { return loop_; }
    // Start time relative to the previous entry's start (queued entries), or
    // the wait before playing (an entry added to an empty track).
    float getDelay() const { return delay_; }
    // Seconds played since the entry started; negative while waiting.
    float getTrackTime() const { return trackTime_; }
    // The time into the animation the pose is taken from: wrapped for a loop,
    // held at the end otherwise.
    float getAnimationTime() const;
    // True once a non-looping entry has reached its end.
    bool isComplete() const;

private:
    friend class AnimationState;

    const SpineAnimation* animation_;
    int trackIndex_;
    bool loop_;
    float delay_;
    float trackTime_ = 0;
    float lastReportedTime_ = -1;  // events and completion reported up to here
};

}  // namespace engine
