#pragma once

#include <string>
#include <vector>

// The uniform shuffle of the choice scenes' lists, drawn from the game's one
// seeded random source (Lib::randomValueBetween).
class StageShuffle {
public:
    static void shuffle(std::vector<std::string>& names);
    // Moves `front` to the start: its first occurrence is taken out (when
    // there is one) and it is inserted at index 0.
    static void putFirst(std::vector<std::string>& names, const std::string& front);
};
