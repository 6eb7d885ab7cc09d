/*
 * An ease around an interval action that needs no parameter; its reverse is an EaseSineOut.
 */
#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// Quarter sine: slow start.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
