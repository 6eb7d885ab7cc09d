#include "core/actions/ToggleVisibility.h"

#include <new>

#include "core/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new (std::nothrow) ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ActionInstant* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

}  // namespace engine
