/*
 * Writes the stored position to the target at update, ignoring progress. The old position is not
 * remembered, so reverse() can only give another copy.
 */
#include "core/actions/Place.h"

#include <new>

#include "base/Create.h"
#include "core/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return finishCreate(new (std::nothrow) Place(), [&](Place* action) {
        action->position_ = position;
        return true;
    });
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

Place* Place::reverse() const { return clone(); }

}  // namespace engine
