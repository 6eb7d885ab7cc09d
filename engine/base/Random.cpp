/*
 * Draws every number from one Mersenne Twister with a fixed initial seed, so runs that never call
 * seed() also repeat. The generator has no lock.
 */
#include "base/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(5489u);
    return g;
}

}  // namespace

void Random::seed(uint32_t seed) { generator().seed(seed); }

int Random::next() { return static_cast<int>(generator()() >> 1); }

// The span is 64-bit because the full int range holds 2^32 values. For 3..5 it is 3, so an output
// of 7 gives 3 + 7 % 3 = 4. When hi <= lo nothing is drawn and the sequence does not advance.
int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(generator()() % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and never
// rounds up to 1.
float Random::unit() { return static_cast<float>(generator()() >> 8) / 16777216.0f; }

}  // namespace engine
