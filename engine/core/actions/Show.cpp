#include "core/actions/Show.h"

#include <new>

#include "core/actions/Hide.h"
#include "core/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new (std::nothrow) Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace engine
