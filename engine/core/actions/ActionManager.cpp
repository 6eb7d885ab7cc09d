/*
 * Keeps the running actions grouped by target and steps them once per frame. Entries own the
 * slots, while two maps lead from a target or an action to its entry. Callbacks may add or remove
 * actions at any point of a step, so removal during update() only clears slots and marks entries,
 * and sweep() erases them when the passes are over. Removal goes in a fixed order: detach from the
 * bookkeeping, stop the action, then release it.
 */
#include "core/actions/ActionManager.h"

#include <algorithm>

#include "core/actions/Action.h"
#include "base/Log.h"
#include "core/scene/Node.h"

namespace engine {

namespace {
// Rounds of same-frame first steps for actions started by other actions; a
// chain longer than this is a runaway.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

struct ActionManager::Slot {
    Action* action = nullptr;  // retained; nullptr once removed
    // The last frame that stepped this slot; 0 means not yet, as update() raises frame_ to at
    // least 1 before stepping.
    unsigned long long steppedFrame = 0;
};

// Lives behind a unique_ptr, so its address holds when entries_ grows; both maps keep raw pointers
// to it.
struct ActionManager::TargetEntry {
    Node* target = nullptr;  // retained while the entry is live
    std::vector<Slot> slots;
    bool paused = false;
    bool dropped = false;

    size_t liveCount() const {
        return static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.action; }));
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction without an action or a target is ignored");
        return;
    }
    if (actionIndex_.count(action)) {
        log("ActionManager: the action is already running; a running action cannot be added twice");
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<TargetEntry>();
        created->target = target;
        created->paused = paused;
        target->retain();
        entry = created.get();
        entries_.push_back(std::move(created));
        index_[target] = entry;
    }
    action->retain();
    // Frame 0 makes a slot added during update() still due in the current frame.
    entry->slots.push_back(Slot{action, 0});
    actionIndex_[action] = entry;
    // Runs last, so a start that calls back into the manager finds the action already registered.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // Works from a copy, because each removal may sweep and so change entries_. A target whose
    // entry has gone by then is passed over.
    std::vector<Node*> targets;
    for (auto& entry : entries_) {
        if (!entry->dropped) targets.push_back(entry->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    std::vector<Action*> removed;
    // Empties every slot before the first stop() runs, so a callback from stop() no longer finds
    // these actions.
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (Action* action = detachSlot(*entry, i)) removed.push_back(action);
    }
    // The target stays alive while its actions stop.
    Node* keep = entry->target;
    keep->retain();
    // Leaves index_ before the actions stop: if a stop() adds an action to this target, it gets a
    // new entry and not the one being dropped.
    dropEntry(*entry);
    finishRemoval(removed);
    keep->release();
    // During update() the loops in stepPass() and stepTarget() still use these vectors, so the
    // sweep waits for the end of update().
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    auto it = actionIndex_.find(action);
    if (it == actionIndex_.end()) return;
    TargetEntry& entry = *it->second;
    std::vector<Action*> removed;
    for (size_t i = 0; i < entry.slots.size(); ++i) {
        if (entry.slots[i].action == action) removed.push_back(detachSlot(entry, i));
    }
    finishRemoval(removed);
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    std::vector<Action*> removed;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) removed.push_back(detachSlot(*entry, i));
    }
    finishRemoval(removed);
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    // Cleared slots stay in the vector until the sweep, so its size could be too high.
    return entry ? entry->liveCount() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const { return actionIndex_.size(); }

void ActionManager::pauseTarget(Node* target) {
    // The pause is kept in the entry: for a target without actions nothing is stored, and a later
    // addAction() sets the state from its own argument.
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (dt <= 0) return;
    ++frame_;
    updating_ = true;
    // The first pass steps everything; later passes give actions that were
    // started during the frame, on targets already passed, their time-0 step.
    int passes = 0;
    // Stops at the first pass that steps nothing. A frame where no action starts another takes two
    // passes: one steps all that is due, the next finds every slot already marked with frame_.
    while (stepPass(dt)) {
        if (++passes == kMaxPassesPerFrame) {
            log("ActionManager: actions keep starting actions within one frame; the rest waits a frame");
            break;
        }
    }
    updating_ = false;
    sweep();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

bool ActionManager::stepPass(float dt) {
    bool steppedAny = false;
    // Entries appended meanwhile are visited in the same pass.
    for (size_t i = 0; i < entries_.size(); ++i) {
        TargetEntry& entry = *entries_[i];
        if (entry.dropped || entry.paused) continue;
        // The call stands left of ||, so it still runs once steppedAny is true.
        steppedAny = stepTarget(entry, dt) || steppedAny;
    }
    return steppedAny;
}

bool ActionManager::stepTarget(TargetEntry& entry, float dt) {
    bool steppedAny = false;
    Node* target = entry.target;
    // A callback may drop the last other reference to the target; this one holds it until the loop
    // is done.
    target->retain();
    // Size and flags are read again on each turn, since a step may add slots, drop the entry or
    // pause the target. Slots are reached by index because a push_back may move the vector.
    for (size_t i = 0; i < entry.slots.size() && !entry.dropped && !entry.paused; ++i) {
        Action* action = entry.slots[i].action;
        if (!action || entry.slots[i].steppedFrame == frame_) continue;
        entry.slots[i].steppedFrame = frame_;
        steppedAny = true;
        // If step() removes this action, the manager's reference goes at once; this one keeps the
        // isDone() call below valid.
        action->retain();
        action->step(dt);
        // Slots are only cleared, never moved, during update(): index i is still this action's.
        if (entry.slots[i].action == action && action->isDone()) {
            detachSlot(entry, i);
            action->stop();
            // Gives up the manager's reference; the release after the block matches the retain
            // before step().
            action->release();
        }
        action->release();
    }
    target->release();
    return steppedAny;
}

Action* ActionManager::detachSlot(TargetEntry& entry, size_t index) {
    Action* action = entry.slots[index].action;
    if (!action) return nullptr;
    // Clears the slot but leaves it in place, so the indexes used by a running stepTarget() stay
    // right.
    entry.slots[index].action = nullptr;
    actionIndex_.erase(action);
    return action;
}

void ActionManager::finishRemoval(std::vector<Action*>& actions) {
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

// Only marks the entry and hides it from lookups; its memory and the reference to the target last
// until sweep().
void ActionManager::dropEntry(TargetEntry& entry) {
    entry.dropped = true;
    index_.erase(entry.target);
}

void ActionManager::sweep() {
    std::vector<Node*> released;
    for (auto& entry : entries_) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }), slots.end());
        // A target whose last action has gone is dropped here, which also forgets its paused
        // state.
        if (!entry->dropped && slots.empty()) dropEntry(*entry);
        if (entry->dropped) released.push_back(entry->target);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dropped; }),
                   entries_.end());
    // Last, as releasing a target may destroy it and re-enter the manager.
    for (Node* target : released) target->release();
}

}  // namespace engine
