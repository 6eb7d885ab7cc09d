#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame. While an action runs, the
// manager retains it and its target; removing either from inside an action's
// own callback is safe (both stay alive until the step returns). A removed
// action is stopped (stop()) and takes no further step.
//
// Targets are stepped in the order they got their first action, and a
// target's actions in the order they were added. An action added during
// update() (by another action's callback) takes its first step (time 0) in
// the same update(). A paused target's actions do not advance. update(dt)
// takes the already time-scaled dt; with dt <= 0 (time scale 0) it does
// nothing, so a frozen game runs no actions, not even instant ones.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target (startWithTarget now). paused applies when the
    // target has no running actions yet; otherwise the target keeps its state.
    // Adding an action that is already running is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action with tag on target.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot;
    struct TargetEntry;

    TargetEntry* findEntry(const Node* target) const;
    bool stepPass(float dt);
    bool stepTarget(TargetEntry& entry, float dt);
    // Takes the action out of the bookkeeping; the caller stops and releases.
    Action* detachSlot(TargetEntry& entry, size_t index);
    void finishRemoval(std::vector<Action*>& actions);
    void dropEntry(TargetEntry& entry);
    void sweep();

    std::vector<std::unique_ptr<TargetEntry>> entries_;
    std::unordered_map<const Node*, TargetEntry*> index_;
    std::unordered_map<const Action*, TargetEntry*> actionIndex_;
    unsigned long long frame_ = 0;
    bool updating_ = false;
};

}  // namespace engine
