#pragma once

#include "core/actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row; each run restarts it
// (startWithTarget) in the frame the previous one ends. A run shorter than a
// frame may complete several times in one frame.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
