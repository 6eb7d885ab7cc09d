#pragma once

#include <string>

// What a collection stamp's challenge asks of a run, by the stamp key alone
// (the same on every page that holds the key).
struct AlbumChallenge {
    static constexpr int kBrushing = 0;
    static constexpr int kTreatment = 1;
    static constexpr int kBraces = 2;
    static constexpr int kToolItem = 1;
    static constexpr int kDesignItem = 2;

    int target_stage = kTreatment;
    int item_kind = kToolItem;
    int problem_kind = 0;
    int special_kind = 0;
    // The design to choose; meaningful for special kinds 2 to 6 only.
    std::string compare_value;

    // False for a key that names no collection item (the challenge is then
    // left alone).
    static bool forItem(const std::string& key, AlbumChallenge& challenge);
};
