/*
 * Creates and copies an orbit to an absolute angle; OrbitAction works out the turn at start.
 */
#include "minigames/MoveAroundTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"

using namespace engine;

MoveAroundTo* MoveAroundTo::create(float duration, float angle, const Vec2& centre) {
    return finishCreate(new (std::nothrow) MoveAroundTo(), [&](MoveAroundTo* action) {
        return action->init(duration, angle, centre);
    });
}

MoveAroundTo::~MoveAroundTo() = default;

MoveAroundTo* MoveAroundTo::clone() const { return create(duration_, angle_, centre_); }

// The way back would depend on the node's starting rotation, unknown before the action runs.
MoveAroundTo* MoveAroundTo::reverse() const {
    log("MoveAroundTo: an absolute turn has no reverse; using a copy");
    return clone();
}
