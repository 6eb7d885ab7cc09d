#include "core/actions/Place.h"

#include <new>

#include "core/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new (std::nothrow) Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

Place* Place::reverse() const { return clone(); }

}  // namespace engine
