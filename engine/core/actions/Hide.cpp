/*
 * Sets the target's visible flag to false at update, whatever progress value is passed; a missing
 * target makes it a no-op.
 */
#include "core/actions/Hide.h"

#include <new>

#include "base/Create.h"
#include "core/actions/Show.h"
#include "core/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return finishCreate(new (std::nothrow) Hide());
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace engine
