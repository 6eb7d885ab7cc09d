#include "core/actions/Hide.h"

#include <new>

#include "core/actions/Show.h"
#include "core/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new (std::nothrow) Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace engine
