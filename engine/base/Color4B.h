/*
 * An 8-bit colour with alpha, opaque white by default, which can also be built from a Color3B plus
 * an alpha. Equality includes alpha, so BLACK and TRANSPARENT differ though their r, g and b
 * match.
 */
#pragma once

#include <cstdint>

#include "base/Color3B.h"

namespace engine {

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT;
};

}  // namespace engine
