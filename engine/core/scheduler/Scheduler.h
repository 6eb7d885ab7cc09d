#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Runs per-frame updates and timed callbacks for targets (a node or any other
// object, identified only by its address; the scheduler never dereferences a
// target and does not retain it, so a target must unschedule itself before it
// dies).
//
// Timing rules (dt below is the scaled frame time):
// - update(dt) first calls the per-frame updates, lower priority first, equal
//   priorities in the order they were scheduled; then the timers, targets in
//   the order they first scheduled, each target's timers in scheduling order.
// - A timer's time 0 is the frame it is scheduled in (or the next frame when
//   scheduled between frames); it first accumulates dt one frame later. It
//   fires when its accumulated time reaches the first delay (if delay > 0,
//   for the first firing) or else the interval, with TIME_TOLERANCE slack.
//   It fires at most once per frame: the due time is subtracted and the
//   remainder carries into the next period, unless the remainder alone would
//   make it due again (interval shorter than a frame), in which case the
//   remainder is dropped. So an interval equal to the frame time fires every
//   frame, an interval of 0.25 s at 0.02 s frames fires at 0.26, 0.50, 0.76,
//   1.00 s..., and interval 0 means every frame. The callback gets the time
//   accumulated since the previous firing (or since it started).
// - repeat counts the firings after the first: repeat 0 fires once,
//   repeat 2 fires three times, REPEAT_FOREVER never stops.
// - Per-frame updates and timers scheduled during update() start in the next
//   update(); anything unscheduled during update() (itself included) does
//   not run again, and its callback object stays alive until it returns.
// - A time scale of 0 freezes everything: update() then calls nothing and no
//   timer accumulates time.
// - A paused target's updates and timers are skipped and accumulate nothing.
class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules fn under key for target. Scheduling a key that is already
    // scheduled for the target only changes its interval (its running time
    // and count are kept). paused applies only when the target is new to the
    // scheduler; otherwise the target keeps its paused state.
    void schedule(SchedulerFunc fn, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    // Fires every interval, forever.
    void schedule(SchedulerFunc fn, const void* target, float interval, bool paused,
                  const std::string& key);
    // Calls fn(dt) every frame; lower priority runs first. Scheduling again
    // replaces the function and the priority.
    void scheduleUpdate(const void* target, int priority, bool paused, SchedulerFunc fn);

    void unschedule(const std::string& key, const void* target);
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Pausing a target the scheduler does not know is ignored.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies the dt given to update(); the director applies the same
    // scale to the action manager. 0 freezes, 1 is normal.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    // Called once per frame with the unscaled frame time; applies the time
    // scale itself.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* findTarget(const void* target) const;
    TargetEntry& targetFor(const void* target, bool paused);
    Timer* findLiveTimer(const TargetEntry& entry, const std::string& key) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void fireTimer(Timer& timer, double dt);
    void insertUpdate(const std::shared_ptr<UpdateEntry>& update);
    void mergePendingUpdates();
    void sweep();

    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const void*, TargetEntry*> targetIndex_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<UpdateEntry>> pendingUpdates_;
    float timeScale_ = 1.0f;
    unsigned long long frame_ = 0;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
