#include "minigames/MoveAroundBy.h"

#include <new>

using namespace engine;

MoveAroundBy* MoveAroundBy::create(float duration, float angle, const Vec2& centre) {
    auto* action = new (std::nothrow) MoveAroundBy();
    if (action && action->init(duration, angle, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

MoveAroundBy::~MoveAroundBy() = default;

MoveAroundBy* MoveAroundBy::clone() const { return create(duration_, angle_, centre_); }

// The same orbit backwards.
MoveAroundBy* MoveAroundBy::reverse() const { return create(duration_, -angle_, centre_); }
