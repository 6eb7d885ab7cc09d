#pragma once

#include <string>
#include <vector>

// What a finished run can award each character, indexed like LIST_CHARACTER.
// A pair maps the run's choice to the stamp word it earns; an empty choice
// means the character has no such stamp.
struct StampFromChoice {
    std::string choice;
    std::string stamp;
};

struct RunStampRules {
    std::string brushing_always;   // the brushing-tool stamp, "" for none
    StampFromChoice toothpaste;    // Lib::string_for_toothpaste
    StampFromChoice brush;         // Lib::string_for_brush_teeth
    StampFromChoice freshener;     // Lib::string_for_fresh, after a "FRESH" tool word
    StampFromChoice bracket;       // a style of Lib::vector_name_big_band_tooth
    StampFromChoice glue;          // Lib::string_for_glue
};

extern const std::vector<RunStampRules> LIST_RUN_STAMP_RULES;

// The order of the reward sticker pools of a character's group.
enum class StickerGroup { Boy, Girl, Princess, Santa };
StickerGroup stickerGroupOf(const std::string& character);
