#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action runs on one target node while the action
// manager holds it: startWithTarget() when it is added, step(dt) once per
// frame until isDone(), then stop(). Composite actions drive their children
// through startWithTarget(), update(t) and stop() instead of step().
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action where it is (it finished, or was removed from the
    // action manager); it no longer touches its target afterwards.
    virtual void stop();
    // Advances by dt seconds of (scaled) frame time.
    virtual void step(float dt);
    // Applies the effect at progress t (0 start, 1 end).
    virtual void update(float t);
    virtual bool isDone() const;

    // A fresh, autoreleased copy that has not run yet.
    virtual Action* clone() const = 0;
    // A fresh, autoreleased action that undoes this one where that is
    // meaningful; absolute actions ("to") log and return a clone.
    virtual Action* reverse() const = 0;

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on (composites hand their target to
    // their children; the original target stays the outer one's).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

}  // namespace engine
