#pragma once

#include "core/actions/ActionEase.h"

namespace engine {

// Half sine: slow start and end.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
