#include "core/actions/RemoveSelf.h"

#include <new>

#include "core/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

}  // namespace engine
