#pragma once

#include <utility>
#include <vector>

#include "base/Random.h"

namespace utilsPelmo {
namespace vectorUtils {

// Fisher-Yates in place, drawn from the game's seeded random source so that a
// run repeats under the same seed.
template <typename T>
void shuffle(std::vector<T>& values) {
    if (values.size() < 2) return;
    for (size_t p = 0; p + 1 < values.size(); ++p) {
        const int remaining = static_cast<int>(values.size() - p);
        const size_t j = static_cast<size_t>(engine::Random::range(0, remaining - 1));
        if (j > 0) std::swap(values[p], values[p + j]);
    }
}

}  // namespace vectorUtils
}  // namespace utilsPelmo
