/*
 * Maps the seconds an entry has played to a time inside its animation, reading the shared
 * trackTime_ without changing it.
 */
#include "spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "spine/SpineAnimation.h"

namespace engine {

TrackEntry::TrackEntry(const SpineAnimation& animation, int trackIndex, bool loop, float delay)
    : animation_(&animation), trackIndex_(trackIndex), loop_(loop), delay_(delay) {}

const std::string& TrackEntry::getAnimationName() const {
    return animation_->getName();
}

float TrackEntry::getAnimationDuration() const {
    return animation_->getDuration();
}

float TrackEntry::getAnimationTime() const {
    float duration = animation_->getDuration();
    float time = std::max(trackTime_, 0.0f);
    // An animation without length is held at 0; fmod with a zero divisor would give NaN.
    if (duration <= 0) return 0;
    if (loop_) return std::fmod(time, duration);
    return std::min(time, duration);
}

bool TrackEntry::isComplete() const {
    return !loop_ && trackTime_ >= animation_->getDuration();
}

}  // namespace engine
