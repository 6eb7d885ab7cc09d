#include "minigames/MoveAroundTo.h"

#include <new>

#include "base/Log.h"

using namespace engine;

MoveAroundTo* MoveAroundTo::create(float duration, float angle, const Vec2& centre) {
    auto* action = new (std::nothrow) MoveAroundTo();
    if (action && action->init(duration, angle, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

MoveAroundTo::~MoveAroundTo() = default;

MoveAroundTo* MoveAroundTo::clone() const { return create(duration_, angle_, centre_); }

MoveAroundTo* MoveAroundTo::reverse() const {
    log("MoveAroundTo: an absolute turn has no reverse; using a copy");
    return clone();
}
