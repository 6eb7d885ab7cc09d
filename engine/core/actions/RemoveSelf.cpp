/*
 * Detaches the target at update, passing on the stored clean-up flag. No parent is remembered, so
 * reverse() cannot put the node back and returns another removal.
 */
#include "core/actions/RemoveSelf.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return finishCreate(new (std::nothrow) RemoveSelf(), [&](RemoveSelf* action) {
        action->cleanup_ = cleanup;
        return true;
    });
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

}  // namespace engine
