#pragma once

#include <limits>
#include <string>

#include "base/Value.h"

// Every count the game keeps in the store or reads from a download goes
// through here. A store or a list may hold any number (a damaged or foreign
// file, a hostile download), so a count below 0 reads as 0 and one above
// what the game can ever store reads as that bound; raising one stops there.
class StoredCount {
public:
    static constexpr int kLargest = std::numeric_limits<int>::max();

    static int of(const engine::Value& value, int bound = kLargest);
    // The count under `key` (0 when absent).
    static int read(const std::string& key, int bound = kLargest);
    // Stores the count under `key` plus one, at most `bound`, and returns it.
    static int increment(const std::string& key, int bound = kLargest);
};
