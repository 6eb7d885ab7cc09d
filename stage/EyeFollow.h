#pragma once

#include "base/Vec2.h"

// Where an eye ball looks: it jumps onto the circle of radius r around its rest
// place, in the direction of the finger. A finger straight above or below
// moves it by the shorter vertical step rv only.
class EyeFollow {
public:
    static engine::Vec2 lookAt(const engine::Vec2& rest, const engine::Vec2& touch, float r, float rv);
};
