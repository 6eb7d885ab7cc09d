/*
 * Creates, copies and reverses an orbit by a relative angle; OrbitAction does the moving, so
 * duration, angle and centre are enough to rebuild one, even while it runs.
 */
#include "minigames/MoveAroundBy.h"

#include <new>

#include "base/Create.h"

using namespace engine;

MoveAroundBy* MoveAroundBy::create(float duration, float angle, const Vec2& centre) {
    return finishCreate(new (std::nothrow) MoveAroundBy(), [&](MoveAroundBy* action) {
        return action->init(duration, angle, centre);
    });
}

MoveAroundBy::~MoveAroundBy() = default;

MoveAroundBy* MoveAroundBy::clone() const { return create(duration_, angle_, centre_); }

// The same orbit backwards.
MoveAroundBy* MoveAroundBy::reverse() const { return create(duration_, -angle_, centre_); }
