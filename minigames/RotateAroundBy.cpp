#include "minigames/RotateAroundBy.h"

#include <new>

using namespace engine;

RotateAroundBy* RotateAroundBy::create(float duration, float angle, const Vec2& centre) {
    auto* action = new (std::nothrow) RotateAroundBy();
    if (action && action->init(duration, angle, centre)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

RotateAroundBy::~RotateAroundBy() = default;

RotateAroundBy* RotateAroundBy::clone() const { return create(duration_, angle_, centre_); }

// The same orbit backwards.
RotateAroundBy* RotateAroundBy::reverse() const { return create(duration_, -angle_, centre_); }
