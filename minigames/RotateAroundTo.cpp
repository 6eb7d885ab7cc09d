#include "minigames/RotateAroundTo.h"

#include <new>

#include "base/Log.h"

using namespace engine;

RotateAroundTo* RotateAroundTo::create(float duration, float angle, const Vec2& centre) {
    auto* action = new (std::nothrow) RotateAroundTo();
    if (action && action->init(duration, angle, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

RotateAroundTo::~RotateAroundTo() = default;

RotateAroundTo* RotateAroundTo::clone() const { return create(duration_, angle_, centre_); }

RotateAroundTo* RotateAroundTo::reverse() const {
    log("RotateAroundTo: an absolute turn has no reverse; using a copy");
    return clone();
}
