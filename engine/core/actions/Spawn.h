#pragma once

#include <vector>

#include "core/actions/ActionInterval.h"
#include "base/RefVector.h"

namespace engine {

// Runs its actions at the same time; its duration is the longest one's. Each
// child ends (update(1), stop) in the frame its own duration is reached.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c) (a trailing nullptr is allowed and ignored).
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // Shorter children are delayed so that the reversal ends together.
    Spawn* reverse() const override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
