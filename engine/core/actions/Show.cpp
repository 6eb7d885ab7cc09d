/*
 * Sets the target's visible flag to true at update, whatever progress value is passed; a missing
 * target makes it a no-op.
 */
#include "core/actions/Show.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Hide.h"
#include "core/scene/Node.h"

namespace engine {

Show* Show::create() {
    return finishCreate(new (std::nothrow) Show());
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace engine
