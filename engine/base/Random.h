#pragma once

#include <cstdint>

namespace engine {

// The one random source behind every draw of the game, seedable by the host so
// that runs repeat exactly. The mapping from the generator's output to ranges
// is our own (not a standard distribution), so it is the same everywhere.
class Random {
public:
    static constexpr int MAX = 0x7fffffff;

    static void seed(uint32_t seed);
    // Uniform in 0..MAX, like rand().
    static int next();
    // Uniform in lo..hi, both included; lo when hi < lo.
    static int range(int lo, int hi);
    // Uniform in [0, 1).
    static float unit();
    // Uniform in [-1, 1) (particle variances).
    static float minusOneToOne() { return unit() * 2.0f - 1.0f; }
};

}  // namespace engine
