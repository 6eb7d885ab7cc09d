/*
 * Turns progress into a time and walks a cursor, current_, through the children, finishing each
 * one whose end has been reached. startTimes_ runs parallel to actions_ and holds the sum of the
 * durations before each child. currentStarted_ tells whether the child at the cursor still needs a
 * stop().
 */
#include "core/actions/Sequence.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "core/scheduler/TimeTolerance.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Sequence(), [&](Sequence* sequence) {
        double total = 0;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            sequence->actions_.pushBack(action);
            sequence->startTimes_.push_back(total);
            total += action->getDuration();
        }
        return sequence->initWithDuration(static_cast<float>(total));
    });
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double time = t >= 1.0f ? getDuration() : t * static_cast<double>(getDuration());
    // For children of 1 s, 0 s and 2 s the start times are 0, 1 and 1. If the first update comes
    // at t = 0.5, or 1.5 s, the first child finishes, the instant one fires, and the third gets
    // 0.5 / 2 = 0.25.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_.at(current_);
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double local = time - startTimes_[current_];
        const double duration = child->getDuration();
        if (local + TIME_TOLERANCE >= duration) {
            child->update(1.0f);
            // The child's effect may have stopped this sequence; it then stopped the child too.
            if (!target_) return;
            finishCurrent();
            continue;
        }
        // Progress that swings back can put the time before this child's start, so it is held at
        // 0.
        child->update(static_cast<float>(std::max(0.0, local / duration)));
        break;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        // Cleared before the call, so a nested stop() would not stop the child twice.
        currentStarted_ = false;
        actions_.at(current_)->stop();
    }
    ActionInterval::stop();
}

void Sequence::finishCurrent() {
    actions_.at(current_)->stop();
    ++current_;
    currentStarted_ = false;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each child are reversed: a, b becomes b reversed, then a reversed.
    for (auto it = actions_.data().rbegin(); it != actions_.data().rend(); ++it) reversed.push_back((*it)->reverse());
    return createWithVector(reversed);
}

}  // namespace engine
