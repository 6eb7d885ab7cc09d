#include "minigames/RotateAroundTo.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"

using namespace engine;

// Builds orbits to an absolute angle from a duration, an angle and a centre.
RotateAroundTo* RotateAroundTo::create(float duration, float angle, const Vec2& centre) {
    return finishCreate(new (std::nothrow) RotateAroundTo(), [&](RotateAroundTo* action) {
        return action->init(duration, angle, centre);
    });
}

RotateAroundTo::~RotateAroundTo() = default;

RotateAroundTo* RotateAroundTo::clone() const { return create(duration_, angle_, centre_); }

// The copy heads for the same angle again, so running it doesn't bring the node back.
RotateAroundTo* RotateAroundTo::reverse() const {
    log("RotateAroundTo: an absolute turn has no reverse; using a copy");
    return clone();
}
