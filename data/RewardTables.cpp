/*
 * Pairs each character with the stamps a run can earn and sorts characters into sticker groups.
 * The rule rows are found by position, so their order must follow LIST_CHARACTER, while
 * stickerGroupOf compares names. Stamp words are spelled out because they cannot be derived from
 * the choice: "big" gives "BRACE" but "crab" gives "BRACE_CRAB".
 */
#include "data/RewardTables.h"

// HENRY, VICKY, KAMI, STONE, DINAH, BARRY, FOXY, IRIS, JAMES, MARY, PRINCESS, SANTA.
const std::vector<RunStampRules> LIST_RUN_STAMP_RULES = {
    {"", {"toothpaste_spider", "TOOTHPASTE_SPIDER"}, {"brush1", "BRUSH1"}, {"fresh1", "FRESH1"}, {}, {"glue1", "GLUE1"}},
    {"TONGUESCRAPER", {}, {"brush3", "BRUSH3"}, {}, {}, {"glue7", "GLUE7"}},
    {"DENTALFLOSS", {"toothpaste_violet", "TOOTHPASTE_VIOLET"}, {}, {"fresh7", "FRESH7"}, {"big", "BRACE"}, {}},
    {"MOUTHWASH", {}, {"brush4", "BRUSH4"}, {}, {}, {"glue9", "GLUE9"}},
    {"TONGUESCRAPER", {}, {"brush2", "BRUSH2"}, {"fresh6", "FRESH6"}, {}, {"glue6", "GLUE6"}},
    {"", {"toothpaste_spider", "TOOTHPASTE_SPIDER"}, {}, {"fresh3", "FRESH3"}, {"big", "BRACE"}, {"glue7", "GLUE7"}},
    {"", {"toothpaste_pink", "TOOTHPASTE_PINK"}, {"brush1", "BRUSH1"}, {"fresh5", "FRESH5"}, {}, {"glue4", "GLUE4"}},
    {"MOUTHWASH", {}, {"brush3", "BRUSH3"}, {"fresh2", "FRESH2"}, {}, {"glue5", "GLUE5"}},
    {"", {"toothpaste_green", "TOOTHPASTE_GREEN"}, {}, {"fresh8", "FRESH8"}, {"big", "BRACE"}, {"glue3", "GLUE3"}},
    {"DENTALFLOSS", {}, {}, {"fresh4", "FRESH4"}, {"big", "BRACE"}, {"glue2", "GLUE2"}},
    {"", {"toothpaste_orange", "TOOTHPASTE_ORANGE"}, {"brush6", "BRUSH6"}, {"fresh10", "FRESH10"}, {"crab", "BRACE_CRAB"},
     {"glue11", "GLUE11"}},
    {"TONGUESCRAPER", {"toothpaste_blue", "TOOTHPASTE_BLUE"}, {"brush9", "BRUSH9"}, {"fresh11", "FRESH11"},
     {"fox", "BRACE_FOX"}, {"glue12", "GLUE12"}},
};

// Names must match exactly, in upper case.
StickerGroup stickerGroupOf(const std::string& character) {
    if (character == "PRINCESS") return StickerGroup::Princess;
    if (character == "SANTA") return StickerGroup::Santa;
    if (character == "HENRY" || character == "STONE" || character == "BARRY" || character == "JAMES")
        return StickerGroup::Boy;
    // Whatever is not matched above lands here: VICKY, KAMI, DINAH, FOXY, IRIS and MARY, but also
    // an unknown name, so a new boy must be added to the test above.
    return StickerGroup::Girl;
}
