/*
 * An ease around an interval action that reaches the end early, then makes ever smaller bounces
 * there.
 */
#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// Bounces onto the end.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);

    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
