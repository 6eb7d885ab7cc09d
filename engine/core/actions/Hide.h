#pragma once

#include "core/actions/ActionInstant.h"

namespace engine {

// Hides the target (its actions keep running).
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace engine
