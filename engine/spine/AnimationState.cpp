/*
 * Plays animations on numbered tracks, each with a current entry and a queue of entries to follow
 * it. update moves time on and switches entries, and apply then poses the skeleton from those
 * times. Notices for listeners are gathered in pending_ while the tracks change, and drain
 * delivers them once the tracks are settled, so a listener can call back into this class.
 */
#include "spine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "spine/SpineAnimation.h"
#include "spine/Skeleton.h"
#include "base/Log.h"

namespace engine {

namespace {

// A huge step over a short loop reports at most this many loops of events.
constexpr long kMaxLoopsPerStep = 100;

}  // namespace

TrackEntry* AnimationState::setAnimation(int trackIndex, const SpineAnimation& animation, bool loop) {
    Track* track = trackAt(trackIndex);
    if (!track) return nullptr;
    // Queued entries dropped here were never started, so they cause no notices.
    track->queue.clear();
    endCurrent(*track);
    auto entry = std::make_shared<TrackEntry>(animation, trackIndex, loop, 0.0f);
    makeCurrent(*track, entry);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const SpineAnimation& animation, bool loop, float delay) {
    Track* track = trackAt(trackIndex);
    if (!track) return nullptr;
    const EntryPtr& previous = track->queue.empty() ? track->current : track->queue.back();
    if (!previous) {
        auto entry = std::make_shared<TrackEntry>(animation, trackIndex, loop, std::max(delay, 0.0f));
        // With nothing to wait for, the entry becomes current at once and counts its delay up from
        // below zero: a delay of 2 starts at -2. Its start notice is sent now, not when the delay
        // has passed.
        entry->trackTime_ = -entry->delay_;
        makeCurrent(*track, entry);
        drain();
        return entry.get();
    }
    if (delay <= 0) delay = delayAfter(*previous);
    auto entry = std::make_shared<TrackEntry>(animation, trackIndex, loop, delay);
    track->queue.push_back(entry);
    return entry.get();
}

void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
    clearTrackQuietly(tracks_[trackIndex]);
    drain();
}

void AnimationState::clearTracks() {
    for (Track& track : tracks_) clearTrackQuietly(track);
    // Left until the loop is over, because a listener that sets an animation on a new track
    // resizes tracks_ and would invalidate the loop.
    drain();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[trackIndex].current.get();
}

void AnimationState::update(float delta) {
    // A negative step is cut to zero, so time does not run backwards.
    delta = std::max(delta * timeScale_, 0.0f);
    for (Track& track : tracks_) {
        if (!track.current) continue;
        track.current->trackTime_ += delta;
        // One step can pass several entries. With the current one at 0.8, queued delays of 1 and
        // 0.5 and a step of 1, time 1.8 leaves 0.8 for the first, which leaves 0.3 for the second.
        while (!track.queue.empty() && track.current->trackTime_ >= track.queue.front()->delay_) {
            EntryPtr next = track.queue.front();
            track.queue.pop_front();
            float leftover = track.current->trackTime_ - next->delay_;
            // The old entry is reported only up to the moment of the switch, and before it ends,
            // so its last events come ahead of its end notice.
            reportProgress(track.current, next->delay_);
            endCurrent(track);
            next->trackTime_ = leftover;
            makeCurrent(track, next);
        }
        reportProgress(track.current, track.current->trackTime_);
    }
    drain();
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Bones start from the setup pose each time, so nothing of the last frame's pose stays on
    // bones that no timeline moves now.
    for (Bone& bone : skeleton.getBones()) bone.setToSetupPose();
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        // Below zero the entry is still waiting out its delay.
        if (!entry || entry->trackTime_ < 0) continue;
        entry->animation_->apply(skeleton, entry->getAnimationTime());
    }
}

AnimationState::Track* AnimationState::trackAt(int trackIndex) {
    if (trackIndex < 0) {
        log("AnimationState: invalid track %d", trackIndex);
        return nullptr;
    }
    // Fills any gap with empty tracks. Resizing can move the tracks, so a Track pointer must not
    // be used after a later call or after drain.
    if (trackIndex >= static_cast<int>(tracks_.size())) tracks_.resize(trackIndex + 1);
    return &tracks_[trackIndex];
}

void AnimationState::makeCurrent(Track& track, EntryPtr entry) {
    track.current = std::move(entry);
    notify(Notice::Start, track.current);
}

void AnimationState::endCurrent(Track& track) {
    if (!track.current) return;
    notify(Notice::End, track.current);
    track.current.reset();
}

void AnimationState::clearTrackQuietly(Track& track) {
    track.queue.clear();
    endCurrent(track);
}

void AnimationState::reportProgress(const EntryPtr& entry, float to) {
    float from = entry->lastReportedTime_;
    if (to < 0 || to <= from) return;
    // Moved on before the notices are gathered, so the same stretch of time is not reported twice.
    entry->lastReportedTime_ = to;
    const SpineAnimation& animation = *entry->animation_;
    float duration = animation.getDuration();
    std::vector<SpineEvent> events;
    bool completed = false;
    // A loop without length is handled here as well, which keeps the divisions below from dividing
    // by zero.
    if (!entry->loop_ || duration <= 0) {
        animation.collectEvents(from, to, events);
        completed = from < duration && duration <= to;
    } else {
        long firstLoop = from < 0 ? 0 : static_cast<long>(std::floor(from / duration));
        long lastLoop = static_cast<long>(std::floor(to / duration));
        // Loops before the cap are dropped, not put off, since the reported time has already moved
        // past them.
        long reported = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
        for (long loop = reported; loop <= lastLoop; ++loop) {
            // The stretch is shifted into each loop's own time. With duration 2, from 1.5 to 4.5
            // gives (1.5, 4.5], (-0.5, 2.5] and (-2.5, 0.5], so an event at 0.5 is found in the
            // last two.
            float start = static_cast<float>(loop) * duration;
            animation.collectEvents(from - start, to - start, events);
        }
        // One notice per step, however many loop ends it crossed.
        completed = lastLoop > firstLoop;
    }
    for (const SpineEvent& event : events) notify(Notice::Event, entry, event);
    if (completed) notify(Notice::Complete, entry);
}

void AnimationState::notify(Notice notice, const EntryPtr& entry, const SpineEvent& event) {
    pending_.push_back(Pending{notice, entry, event});
}

void AnimationState::drain() {
    // A call made from within a listener returns here, and the outer loop delivers what it queued.
    if (draining_) return;
    draining_ = true;
    // Listeners may queue more notices; they are delivered in the same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because a listener that adds notices can make pending_ reallocate. It also keeps
        // the entry alive after its track has let go of it.
        Pending pending = pending_[i];
        TrackEntry* entry = pending.entry.get();
        switch (pending.notice) {
            case Notice::Start:
                if (startListener_) startListener_(entry);
                break;
            case Notice::End:
                if (endListener_) endListener_(entry);
                break;
            case Notice::Complete:
                if (completeListener_) completeListener_(entry);
                break;
            case Notice::Event:
                if (eventListener_) eventListener_(entry, pending.event);
                break;
        }
    }
    pending_.clear();
    draining_ = false;
}

float AnimationState::delayAfter(const TrackEntry& previous) {
    float duration = previous.getAnimationDuration();
    float played = std::max(previous.trackTime_, 0.0f);
    if (duration <= 0) return played;
    // The next loop end after the time played: with duration 2 and 3 played, 2 * (1 + 1) = 4.
    // Exactly on a loop end, a whole further loop is played.
    if (previous.loop_) return duration * (std::floor(played / duration) + 1);
    // An animation already past its end gives the time played, so the next entry follows at once.
    return std::max(duration, played);
}

}  // namespace engine
