/*
 * Runs its children side by side on one clock, lasting as long as the longest. Each update
 * converts progress to a time and gives every unfinished child its own share of it. finished_ runs
 * parallel to actions_ and marks children that need no further update or stop().
 */
#include "core/actions/Spawn.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Spawn(), [&](Spawn* spawn) {
        float longest = 0;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            spawn->actions_.pushBack(action);
            longest = std::max(longest, action->getDuration());
        }
        // Sized here as well as at the start, so stop() finds an entry for each child even if the
        // Spawn never ran.
        spawn->finished_.assign(spawn->actions_.size(), false);
        return spawn->initWithDuration(longest);
    });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any is updated, so they read the target's state as it was at the
    // start.
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
    const double time = t >= 1.0f ? getDuration() : t * static_cast<double>(getDuration());
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_.at(i);
        const double duration = child->getDuration();
        if (time + TIME_TOLERANCE >= duration) {
            // Marked before the update: if the child's effect stops this Spawn, stop() skips this
            // child and the call below stops it just once.
            finished_[i] = true;
            child->update(1.0f);
            child->stop();
        } else {
            child->update(static_cast<float>(std::max(0.0, time / duration)));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        // A mirrored run must let shorter children begin late. In a 3 s Spawn, a 1 s child ends at
        // 1 s, so reversed it waits 2 s and plays from 2 to 3.
        const float lag = getDuration() - action->getDuration();
        FiniteTimeAction* back = action->reverse();
        reversed.push_back(lag > 0 ? Sequence::create(DelayTime::create(lag), back) : back);
    }
    return createWithVector(reversed);
}

}  // namespace engine
