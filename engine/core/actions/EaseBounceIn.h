/*
 * An ease around an interval action that starts with small bounces and makes larger ones as it
 * goes.
 */
#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// Bounces off the start.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);

    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
