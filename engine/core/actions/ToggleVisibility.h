/*
 * Declares an instant action without fields of its own, so a clone or a reverse is just a new
 * instance.
 */
#pragma once

#include "core/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace engine
