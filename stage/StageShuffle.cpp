/*
 * Reorders lists of names in place, at random or with one name in front.
 */
#include "stage/StageShuffle.h"

#include <algorithm>
#include <utility>

#include "services/Lib.h"

void StageShuffle::shuffle(std::vector<std::string>& names) {
    // j may equal i, so a name can stay put; zero or one name skips the loop.
    for (int i = static_cast<int>(names.size()) - 1; i > 0; --i) {
        const int j = Lib::randomValueBetween(0, i);
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]);
    }
}

void StageShuffle::putFirst(std::vector<std::string>& names, const std::string& front) {
    const auto found = std::find(names.begin(), names.end(), front);
    if (found != names.end()) names.erase(found);
    names.insert(names.begin(), front);
}
