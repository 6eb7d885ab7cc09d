#pragma once

#include "core/actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an inner interval action over the same duration with its progress
// reshaped by an easing curve. Subclasses give the curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
