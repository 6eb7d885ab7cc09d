/*
 * An ease around an interval action that needs no parameter; its reverse is an EaseSineIn.
 */
#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// Quarter sine: slow end.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
