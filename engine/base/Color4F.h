/*
 * A float colour, opaque white by default, converted from bytes by dividing by 255, so 255 becomes
 * 1 and 51 becomes 0.2.
 */
#pragma once

#include "base/Color4B.h"

namespace engine {

// Colour with float channels in 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace engine
