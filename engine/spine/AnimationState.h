#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "spine/SpineEvent.h"
#include "spine/TrackEntry.h"

namespace engine {

class SpineAnimation;
class Skeleton;

// Plays animations on numbered tracks; higher tracks are applied over lower
// ones. Each track has a current entry and a queue.
//
// Timing of a queued entry: its delay counts from the start of the entry
// before it in the queue (or the current one). A delay of 0 or less means
// "when the previous entry ends": at its duration for a non-looping entry
// (or at once when it has already played longer), at the end of the loop
// being played for a looping one. A non-looping entry with nothing queued
// after it stays current, holding its last pose, until it is replaced or
// cleared.
//
// There is no mixing between animations: an entry replaces the previous one
// at once.
//
// Listeners: start when an entry becomes current, end when it stops being
// current (replaced, cleared, or followed by a queued entry), complete each
// time a loop or a non-looping entry reaches the animation's end, event for
// each event key passed. They run after the state has changed, outside of
// the state's own bookkeeping, so they may set, add and clear animations.
class AnimationState {
public:
    using EntryListener = std::function<void(TrackEntry* entry)>;
    using EventListener = std::function<void(TrackEntry* entry, const SpineEvent& event)>;

    // Replaces the track's current entry and drops its queue.
    TrackEntry* setAnimation(int trackIndex, const SpineAnimation& animation, bool loop);
    // Queues an entry; on an empty track it becomes current at once and waits
    // `delay` seconds (when positive) before playing.
    TrackEntry* addAnimation(int trackIndex, const SpineAnimation& animation, bool loop, float delay);
    void clearTrack(int trackIndex);
    void clearTracks();
    TrackEntry* getCurrent(int trackIndex) const;

    // Advances every track by delta times the time scale.
    void update(float delta);
    // Sets the skeleton's bones to the setup pose, then poses them by each
    // track's current entry in track order. World transforms are left to the
    // caller.
    void apply(Skeleton& skeleton) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void setStartListener(EntryListener listener) { startListener_ = std::move(listener); }
    void setEndListener(EntryListener listener) { endListener_ = std::move(listener); }
    void setCompleteListener(EntryListener listener) { completeListener_ = std::move(listener); }
    void setEventListener(EventListener listener) { eventListener_ = std::move(listener); }

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;

    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };
    enum class Notice { Start, End, Complete, Event };
    struct Pending {
        Notice notice;
        EntryPtr entry;
        SpineEvent event;
    };

    Track* trackAt(int trackIndex);
    void makeCurrent(Track& track, EntryPtr entry);
    void endCurrent(Track& track);
    void clearTrackQuietly(Track& track);
    // Reports events and completion from the last reported time up to `to`.
    void reportProgress(const EntryPtr& entry, float to);
    void notify(Notice notice, const EntryPtr& entry, const SpineEvent& event = SpineEvent());
    void drain();
    static float delayAfter(const TrackEntry& previous);

    std::vector<Track> tracks_;
    std::vector<Pending> pending_;
    bool draining_ = false;
    float timeScale_ = 1;
    EntryListener startListener_, endListener_, completeListener_;
    EventListener eventListener_;
};

}  // namespace engine
