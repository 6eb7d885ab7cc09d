/*
 * Builds relative orbit actions, with clone and reverse making fresh ones from the stored
 * duration, angle and centre.
 */
#include "minigames/RotateAroundBy.h"

#include <new>

#include "base/Create.h"

using namespace engine;

RotateAroundBy* RotateAroundBy::create(float duration, float angle, const Vec2& centre) {
    // A failed nothrow allocation gives null, which goes to finishCreate.
    return finishCreate(new (std::nothrow) RotateAroundBy(), [&](RotateAroundBy* action) {
        return action->init(duration, angle, centre);
    });
}

RotateAroundBy::~RotateAroundBy() = default;

RotateAroundBy* RotateAroundBy::clone() const { return create(duration_, angle_, centre_); }

// The same orbit backwards.
RotateAroundBy* RotateAroundBy::reverse() const { return create(duration_, -angle_, centre_); }
