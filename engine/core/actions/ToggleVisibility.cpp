/*
 * Inverts the target's visible flag on each update, so the result depends on the state found at
 * that moment. Applying it twice cancels out, which is why the reverse is simply another toggle.
 */
#include "core/actions/ToggleVisibility.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return finishCreate(new (std::nothrow) ToggleVisibility());
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ActionInstant* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

}  // namespace engine
