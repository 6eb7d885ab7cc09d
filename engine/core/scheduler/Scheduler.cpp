/*
 * Runs per-frame callbacks for targets, which are known only by address. Each frame first runs the
 * update functions in priority order across all targets, then the keyed timers target by target.
 * The target entries own the timers, an index maps addresses to entries, and the update functions
 * are also held in one sorted list. While a frame runs, removal only sets a flag and new update
 * functions wait in a pending list; both are settled when the frame ends. This lets callbacks
 * schedule and unschedule without disturbing the loops that called them.
 */
#include "core/scheduler/Scheduler.h"

#include <algorithm>

#include "base/Log.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

// One keyed callback. The elapsed time carries over between firings, and the removed flag takes
// the timer out of use before sweep() erases it.
struct Scheduler::Timer {
    std::string key;
    SchedulerFunc fn;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    double elapsed = 0;
    unsigned long long bornFrame = 0;
    bool removed = false;

    // The delay replaces the interval for the first firing only. With delay 2 and interval 0.5 the
    // firings fall due at 2, 2.5 and 3; with no delay the first one waits a full interval.
    double nextDue() const { return fired == 0 && delay > 0 ? delay : interval; }
    bool firesForever() const { return repeat == REPEAT_FOREVER; }
};

struct Scheduler::UpdateEntry {
    TargetEntry* owner = nullptr;
    int priority = 0;
    SchedulerFunc fn;
    bool removed = false;
};

struct Scheduler::TargetEntry {
    const void* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;

    bool hasLiveUpdate() const { return update && !update->removed; }
    bool hasLiveItems() const {
        if (hasLiveUpdate()) return true;
        return std::any_of(timers.begin(), timers.end(), [](const auto& t) { return !t->removed; });
    }
};

Scheduler::Scheduler() = default;
// Defined here, where the nested types are complete, because destroying the owned target entries
// needs their full definition.
Scheduler::~Scheduler() = default;

void Scheduler::schedule(SchedulerFunc fn, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!fn || !target) {
        log("Scheduler: schedule of '%s' without a callback or a target is ignored", key.c_str());
        return;
    }
    TargetEntry& entry = targetFor(target, paused);
    // A key already live for this target changes its interval only: the running timer keeps its
    // callback, delay, repeat count and elapsed time, and the new function is dropped.
    if (Timer* existing = findLiveTimer(entry, key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    // A negative interval becomes 0, which fires once per frame.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    // Time 0 is this frame when scheduled inside one, else the coming frame.
    timer->bornFrame = updating_ ? frame_ : frame_ + 1;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc fn, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, SchedulerFunc fn) {
    if (!fn || !target) {
        log("Scheduler: scheduleUpdate without a callback or a target is ignored");
        return;
    }
    TargetEntry& entry = targetFor(target, paused);
    // Replace rather than edit in place: the old function may be running.
    if (entry.update) entry.update->removed = true;
    auto update = std::make_shared<UpdateEntry>();
    update->owner = &entry;
    update->priority = priority;
    update->fn = std::move(fn);
    entry.update = update;
    if (updating_) {
        // Inserting into the sorted list now would shift the entries runUpdates() is stepping
        // through by index.
        pendingUpdates_.push_back(update);
        needsSweep_ = true;
    } else {
        sweep();
        insertUpdate(update);
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    // Flagged, not erased: runTimers() may be in the middle of this target's list with its count
    // already taken. Outside a frame the sweep follows at once.
    if (Timer* timer = findLiveTimer(*entry, key)) timer->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleUpdate(const void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry || !entry->update) return;
    entry->update->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    for (auto& timer : entry->timers) timer->removed = true;
    if (entry->update) entry->update->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : targets_) {
        for (auto& timer : entry->timers) timer->removed = true;
        if (entry->update) entry->update->removed = true;
    }
    for (auto& update : pendingUpdates_) update->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && findLiveTimer(*entry, key);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && entry->hasLiveUpdate();
}

// A target with nothing scheduled has no entry, so pausing it has no effect and is not remembered;
// the paused argument of the schedule calls covers that case.
void Scheduler::pauseTarget(const void* target) {
    if (TargetEntry* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntry* entry = findTarget(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::setTimeScale(float scale) {
    if (scale < 0) {
        log("Scheduler: negative time scale %f taken as 0", static_cast<double>(scale));
        scale = 0;
    }
    timeScale_ = scale;
}

void Scheduler::update(float dt) {
    // Counted even when the scaled time is 0, so a new timer's waiting frame passes while time
    // stands still.
    ++frame_;
    const float scaled = dt * timeScale_;
    if (scaled <= 0) return;
    updating_ = true;
    runUpdates(scaled);
    runTimers(scaled);
    updating_ = false;
    // Runs once the loops are done, when the sorted list may change again.
    mergePendingUpdates();
    sweep();
}

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto it = targetIndex_.find(target);
    return it == targetIndex_.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::targetFor(const void* target, bool paused) {
    if (TargetEntry* entry = findTarget(target)) {
        // An entry left with nothing live (not swept yet) counts as new.
        if (!entry->hasLiveItems()) entry->paused = paused;
        return *entry;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    // The address stays valid as the vector grows, since only the owning pointers move. The index
    // and each update's owner field rely on this.
    TargetEntry* raw = entry.get();
    targets_.push_back(std::move(entry));
    targetIndex_[target] = raw;
    return *raw;
}

Scheduler::Timer* Scheduler::findLiveTimer(const TargetEntry& entry, const std::string& key) const {
    for (const auto& timer : entry.timers) {
        // Skipping flagged timers lets a key be used again in the same frame in which its old
        // timer ended.
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::runUpdates(float dt) {
    // Entries scheduled meanwhile wait in pendingUpdates_, so the size is fixed.
    for (size_t i = 0; i < updates_.size(); ++i) {
        // The shared copy keeps the function alive for the whole call, whatever the callback
        // unschedules or replaces.
        std::shared_ptr<UpdateEntry> update = updates_[i];
        if (update->removed || update->owner->paused) continue;
        update->fn(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // The counts are taken up front and items are reached by index, because a callback may append
    // targets or timers and make the vectors reallocate.
    const size_t targetCount = targets_.size();
    for (size_t t = 0; t < targetCount; ++t) {
        TargetEntry& entry = *targets_[t];
        const size_t timerCount = entry.timers.size();
        for (size_t i = 0; i < timerCount; ++i) {
            // Checked before each timer, since the previous callback may have paused this very
            // target.
            if (entry.paused) break;
            std::shared_ptr<Timer> timer = entry.timers[i];
            // A timer's birth frame is its time 0. One scheduled between frames 5 and 6 is born in
            // frame 6 and starts gathering time in frame 7.
            if (timer->removed || timer->bornFrame >= frame_) continue;
            fireTimer(*timer, dt);
        }
    }
}

void Scheduler::fireTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    const double due = timer.nextDue();
    // The tolerance lets a sum of frame times that falls a rounding error short still count as
    // due.
    if (timer.elapsed + TIME_TOLERANCE < due) return;
    const double sinceLastFiring = timer.elapsed;
    // The overshoot is kept so the rhythm does not drift: with interval 0.5 and frames of 0.2, the
    // firing comes at 0.6 and 0.1 carries over.
    timer.elapsed -= due;
    ++timer.fired;
    // At most one firing per frame: no backlog when the period is shorter
    // than a frame.
    if (timer.elapsed + TIME_TOLERANCE >= timer.nextDue()) timer.elapsed = 0;
    // The repeat count excludes the first firing: with repeat 2 the timer ends at its third.
    if (!timer.firesForever() && timer.fired > timer.repeat) {
        // Marked before the call so the callback may schedule the key anew.
        timer.removed = true;
        needsSweep_ = true;
    }
    timer.fn(static_cast<float>(sinceLastFiring));
}

void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& update) {
    // Lower priorities run first, and upper_bound puts an equal one after those already there, so
    // ties run in order of arrival.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), update->priority,
                               [](int priority, const auto& other) { return priority < other->priority; });
    updates_.insert(at, update);
}

void Scheduler::mergePendingUpdates() {
    std::vector<std::shared_ptr<UpdateEntry>> pending;
    pending.swap(pendingUpdates_);
    for (auto& update : pending) {
        // An update scheduled and then cancelled or replaced within the same frame is dropped here
        // and never runs.
        if (!update->removed) insertUpdate(update);
    }
}

void Scheduler::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }),
                   updates_.end());
    for (auto& entry : targets_) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        // Cleared before the partition below, which treats a target with neither an update nor
        // timers as dead.
        if (entry->update && entry->update->removed) entry->update.reset();
    }
    // The partition keeps the live targets in their running order and leaves the dead entries
    // intact at the end, so their addresses can still be read to clear the index before they are
    // destroyed.
    auto dead = std::stable_partition(targets_.begin(), targets_.end(),
                                      [](const auto& e) { return e->update || !e->timers.empty(); });
    for (auto it = dead; it != targets_.end(); ++it) targetIndex_.erase((*it)->target);
    targets_.erase(dead, targets_.end());
}

}  // namespace engine
