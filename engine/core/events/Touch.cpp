/*
 * Creates touches and moves them; a move saves the old location first, so getDelta() spans only
 * the latest step.
 */
#include "core/events/Touch.h"

#include <new>

#include "base/Create.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return finishCreate(new (std::nothrow) Touch(id, location));
}

void Touch::moveTo(const Vec2& location) {
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
