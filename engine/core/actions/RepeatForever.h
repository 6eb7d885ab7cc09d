#pragma once

#include "core/actions/Action.h"
#include "core/actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an interval action again and again, never done. When a cycle ends,
// the next one starts in the same frame (its time-0 step, so its leading
// instant actions fire then) and the time past the cycle's end carries into
// it. A cycle completes at most once per frame: a carry that would complete
// the new cycle at once is dropped, so "repeat forever (sequence(delay 1/60 s,
// call))" calls once per 0.02 s frame. A cycle of duration 0 runs once per
// frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    void startNextCycle();

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
