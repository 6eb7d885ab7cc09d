#pragma once

#include <vector>

#include "core/actions/ActionInterval.h"
#include "base/RefVector.h"

namespace engine {

// Runs its actions one after the other; its duration is their sum. A child
// starts (startWithTarget) when the previous one ends, in the same frame, so
// instant actions at a boundary fire in the frame the elapsed time reaches
// that boundary: a call at the end fires in the sequence's last step, a call
// at the start in its first. A sequence only moves forward: an ease that
// swings progress back (elastic, back) does not rewind finished children.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) (a trailing nullptr is allowed and ignored).
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries are skipped.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    void finishCurrent();

    RefVector<FiniteTimeAction> actions_;
    std::vector<double> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
