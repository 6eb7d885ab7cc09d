/*
 * Guards the game's constant tables against accidental edits. Entries of every element type are
 * turned into text, so one list of rows can hold the expected size, first entry and last entry of
 * tables of strings, numbers and points. The later tests look inside chosen tables: naming
 * patterns, distinct candidates, and tables that must agree with each other index by index. The
 * expected values are written out by hand, so a deliberate change to a table needs the same change
 * here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "data/Constants.h"

namespace {

using Entries = std::vector<std::string>;

// The overloads of text() must stand above the entries() template. Its call would not find them
// later by argument type, since they live in this unnamed namespace and not beside std::string or
// engine::Vec2.
std::string text(const std::string& s) { return s; }
std::string text(int v) { return std::to_string(v); }
std::string text(double v) {
    char buf[32];
    // "%g" keeps six significant digits and drops trailing zeros, so 1.0 becomes "1" and 2.5 stays
    // "2.5". The rounding also hides the small error of a float widened to double: 0.9591f still
    // reads "0.9591". The longest result is far below the 32 characters of the buffer.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string text(const engine::Vec2& v) { return "(" + text(double(v.x)) + ", " + text(double(v.y)) + ")"; }

// Flattens a table into text in its own order, so that front() and back() of the result stand for
// the ends of the table.
template <typename T>
Entries entries(const std::vector<T>& table) {
    Entries out;
    for (const T& e : table) out.push_back(text(e));
    return out;
}
// A lone string counts as a table of one entry, which is why the EVENT_ rows expect size 1 and the
// same text at both ends.
Entries entries(const std::string& single) { return {single}; }

// Holds text in place of the original values, so tables of different element types fit in one
// vector. The name points at a string literal made by ROW and needs no owner.
struct Row {
    const char* name;
    Entries actual;
    size_t size;
    std::string first;
    std::string last;
};

// These lengths are shared by tables that run in parallel, with one entry per character, tooth or
// brush zone. Teeth and zones are both 16 but are indexed differently, so they keep separate
// constants.
constexpr size_t kCharacters = 12;
constexpr size_t kTeeth = 16;
constexpr size_t kZones = 16;

// The # operator turns the table's identifier into the name shown on failure, so the name cannot
// drift from the table being checked.
#define ROW(table, size, first, last) Row{#table, entries(table), size, first, last}

// The list is built on the first call, which comes from a running test. By then the constant
// tables defined in other source files have been initialised; a namespace-level vector here could
// be built before them.
const std::vector<Row>& rows() {
    // Only the ends are compared here, so a change in the middle of a table passes these rows.
    // LIST_TOOTH_POS_MOUTH and LIST_TOOTH_POS_BAND, for instance, have the same ends and differ
    // only between them, which CrookedRowMovesOnlySevenTeeth covers.
    static const std::vector<Row> all = {
        ROW(LIST_LANGUAGE_CODE, 15, "en", "th"),
        ROW(LIST_CHARACTER, kCharacters, "HENRY", "SANTA"),
        ROW(LIST_STAMP_HENRY, 10, "TISSUE", "PILER"),
        ROW(LIST_STAMP_VICKY, 10, "TONGUESCRAPER", "HOOK"),
        ROW(LIST_STAMP_KAMI, 10, "BRACE", "DEFLATOR"),
        ROW(LIST_STAMP_STONE, 10, "BRUSH4", "VAACUM"),
        ROW(LIST_STAMP_DINAH, 10, "FRESH6", "TONG"),
        ROW(LIST_STAMP_BARRY, 10, "SAW", "GLUE7"),
        ROW(LIST_STAMP_FOXY, 10, "GLUE4", "FRESH5"),
        ROW(LIST_STAMP_PETER, 10, "PILER", "NEEDLE"),
        ROW(LIST_STAMP_IRIS, 10, "MOUTHWASH", "LIGHTLAZE"),
        ROW(LIST_STAMP_JAMES, 10, "TWEEZERS", "GLUERED"),
        ROW(LIST_STAMP_MARY, 10, "FRESH4", "TISSUE"),
        ROW(LIST_STAMP_PRINCESS, 10, "BRUSH6", "NEEDLE"),
        ROW(LIST_STAMP_SANTA, 10, "GLUE12", "TONGUESCRAPER"),
        ROW(LIST_TOOTHPASTE_FLAVOUR, 6, "item_coconut", "item_vera"),
        ROW(LIST_WATER_COLOR, 3, "blue_item_water", "violet_item_water"),
        ROW(LIST_TOOTHPASTE, 10, "toothpaste_green", "toothpaste_whitered"),
        ROW(LIST_BRUSH, 10, "brush1", "brush10"),
        ROW(LIST_TOOTH_NAME, kTeeth, "td1", "tu8"),
        ROW(LIST_BRUSH_ZONE_NAME, kZones, "bd1", "bu7"),
        ROW(LIST_TOOTH_DIRTY_ON_TEETH, 4, "td1", "tu8"),
        ROW(LIST_TOOTH_DRILL_HOLE, 4, "td1", "tu8"),
        ROW(LIST_TOOTH_TWEEZERS_DIRTY, 4, "td1", "tu8"),
        ROW(LIST_TOOTH_GLUE_CRACK, 4, "td2", "tu7"),
        ROW(LIST_GLUE_CRACK, 4, "glue_crack_1", "glue_crack_4"),
        ROW(LIST_DRILL_HOLE, 4, "dental_drill_hole_1", "dental_drill_hole_4"),
        ROW(LIST_TOOTH_DRY_TEETH, 4, "td2", "tu7"),
        ROW(LIST_TOOTH_TEETH_BROKEN, 4, "td2", "tu7"),
        ROW(LIST_TOOTH_TEETH_LOST, 4, "td3", "tu6"),
        ROW(LIST_GLUE_RED, 4, "glue_red_1", "glue_red_4"),
        ROW(LIST_TOOTH_SPARE, 4, "td2", "tu7"),
        ROW(LIST_STICKER_BOY, 6, "BATMAN", "PENGUIN"),
        ROW(LIST_STICKER_GIRL, 24, "CREAMCHERRY", "SNOWWHITE"),
        ROW(LIST_STICKER_PRINCESS, 12, "BOOT", "NECKLACE"),
        ROW(LIST_STICKER_SANTA, 10, "BELL", "SOCK3"),
        ROW(LIST_GLUE_CREAM_SHAPE, 4, "bear", "heart"),
        ROW(LIST_BAND_TOOTH_STYLE, 16, "big", "star"),
        ROW(LIST_STRING_STYLE, 12, "normal", "semicircle"),
        ROW(EVENT_ADMOB_INTERSTITIAL, 1, "admobInterstialEvent", "admobInterstialEvent"),
        ROW(EVENT_ADMOB_REWARDED_VIDEO, 1, "admobRewardedVideoEvent", "admobRewardedVideoEvent"),
        ROW(EVENT_ADMOB_TURN_OFF_SOUND, 1, "admobTurnOffSound", "admobTurnOffSound"),
        ROW(EVENT_MORE_GAME_CLICK, 1, "MoreGameClick", "MoreGameClick"),
        ROW(LIST_CARD_CHAR_IMAGE, 11, "char1.png", "char11.png"),
        ROW(LIST_CARD_VIRUS_IMAGE, 12, "virus1.png", "virus12.png"),

        ROW(LIST_TOOTH_POS_MOUTH, kTeeth, "(-188, -89)", "(200, 45)"),
        ROW(LIST_TOOTH_ZORDER, kTeeth, "140", "240"),
        ROW(LIST_TOOTH_ROTATION, kTeeth, "20", "18"),
        ROW(LIST_PILER_OFFSET, kTeeth, "(-50, -110)", "(-43, -113)"),
        ROW(LIST_TOOTH_POS_HITVIRUS, kTeeth, "(-273, -103)", "(290, 92)"),
        ROW(LIST_TOOTH_POS_BAND, kTeeth, "(-188, -89)", "(200, 45)"),
        ROW(LIST_TOOTH_ROTATION_BAND, kTeeth, "0", "-12"),
        ROW(LIST_TOOTH_ZORDER_BAND, kTeeth, "140", "150"),
        ROW(LIST_GLUE_CREAM_SCALE, kTeeth, "0.8", "0.8"),
        ROW(LIST_BAND_TOOTH_SCALE, kTeeth, "0.6", "0.6"),
        ROW(LIST_STRING_POINT_DOWN, 11, "(-218, -74)", "(230, -63)"),
        ROW(LIST_STRING_POINT_UP, 11, "(-218, 34)", "(230, 25)"),
        ROW(LIST_STRING_ANGLE, 11, "35", "-35"),
        ROW(LIST_BRUSH_DIRT_POS, kZones, "(-206, -71)", "(188, 65)"),
        ROW(LIST_BRUSH_DIRT_ZORDER, kZones, "145", "265"),
        ROW(LIST_INTERDENTAL_POS, kZones, "(-211, -76)", "(178, 49)"),
        ROW(LIST_INTERDENTAL_SHINE_POS, kZones, "(-218, -87)", "(188, 74)"),
        ROW(LIST_INTERDENTAL_ZORDER, kZones, "130", "250"),
        ROW(LIST_CHAR_LEFT_EYE_POS, kCharacters, "(-110, 453)", "(-73, 660)"),
        ROW(LIST_CHAR_LEFT_EYE_ROTATION, kCharacters, "0", "0"),
        ROW(LIST_CHAR_RIGHT_EYE_POS, kCharacters, "(110, 459)", "(87, 660)"),
        ROW(LIST_CHAR_RIGHT_EYE_ROTATION, kCharacters, "0", "6"),
        ROW(LIST_CHAR_MOUTH_OFFSET_Y, kCharacters, "309", "470"),
        ROW(LIST_CHAR_EYE_LIGHT1_OFFSET, kCharacters, "(20, 14)", "(10, 7)"),
        ROW(LIST_CHAR_EYE_LIGHT1_SCALE, kCharacters, "1", "0.5"),
        ROW(LIST_CHAR_EYE_LIGHT2_OFFSET, kCharacters, "(-15, -21)", "(-10, -7)"),
        ROW(LIST_CHAR_EYE_LIGHT2_SCALE, kCharacters, "0.6", "0.5"),
        ROW(LIST_CHAR_PUPIL_SCALE, kCharacters, "1", "0.5"),
        ROW(LIST_NEEDLE_ACNE_POS, 4, "(-157, -14)", "(212, -26)"),
        ROW(LIST_TISSUE_POS_DOWN, 2, "(-30, -114)", "(-37, -157)"),
        ROW(LIST_TISSUE_POS_UP, 2, "(28, 55)", "(34, 114)"),
        ROW(LIST_GLUE_RED_POS, 4, "(132, -49)", "(-207, -16)"),
        ROW(LIST_ICE_GUM_POS, 4, "(-129, -155)", "(142, 112)"),
        ROW(LIST_ICE_GUM_ROTATION, 4, "22", "-156"),
        ROW(LIST_TOOTH_SAW_DIRTY, 4, "td3", "tu6"),
        ROW(LIST_SAW_DIRT_POS, 4, "(-97, -142)", "(104, 106)"),
        ROW(LIST_TOOTH_TEETH_DIRTY, 4, "td2", "tu7"),
        ROW(LIST_VACUUM_DIRT_POS, 4, "(-165, -9)", "(188, -30)"),
        ROW(LIST_VACUUM_DIRT_ANCHOR_UP, 4, "(0.9591, 0)", "(0.3895, 0)"),
        ROW(LIST_VACUUM_DIRT_ANCHOR_DOWN, 4, "(0.0266, 0.9716)", "(0.5714, 0.9642)"),
        ROW(LIST_POS_IN_MOUTH_ITEM, 9, "(-88, 376)", "(50, -200)"),
        ROW(LIST_CHAR_EYE_RANGE_X, kCharacters, "20", "20"),
        ROW(LIST_CHAR_EYE_RANGE_Y, kCharacters, "2.5", "2.5"),
    };
    return all;
}

#undef ROW

TEST(Constants, EveryTableHasItsSizeAndEnds) {
    for (const Row& row : rows()) {
        // Adds the table's name to every failure in this turn of the loop, as the checks below
        // print only sizes and texts.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual.size(), row.size);
        // front() and back() are undefined on an empty vector. The size check above has already
        // reported the empty table, as no row expects size 0.
        if (row.actual.empty()) continue;
        EXPECT_EQ(row.actual.front(), row.first);
        EXPECT_EQ(row.actual.back(), row.last);
    }
}

TEST(Constants, IndexTablesFollowTheirNamingPattern) {
    for (size_t i = 0; i < LIST_TOOTH_NAME.size(); ++i) {
        // The first eight are lower teeth and the rest upper: index 7 gives "td8", index 8 gives
        // "tu1" and index 15 gives "tu8".
        const std::string expected = i < 8 ? "td" + std::to_string(i + 1) : "tu" + std::to_string(i - 7);
        EXPECT_EQ(LIST_TOOTH_NAME[i], expected);
    }
    for (size_t i = 0; i < LIST_BRUSH_ZONE_NAME.size(); ++i) {
        // The zones split 9 and 7, not 8 and 8 like the teeth: index 8 gives "bd9", index 9 gives
        // "bu1" and index 15 gives "bu7".
        const std::string expected = i < 9 ? "bd" + std::to_string(i + 1) : "bu" + std::to_string(i - 8);
        EXPECT_EQ(LIST_BRUSH_ZONE_NAME[i], expected);
    }
    // The picture numbers start at 1, so index 0 is "char1.png".
    for (size_t i = 0; i < LIST_CARD_CHAR_IMAGE.size(); ++i)
        EXPECT_EQ(LIST_CARD_CHAR_IMAGE[i], "char" + std::to_string(i + 1) + ".png");
    for (size_t i = 0; i < LIST_CARD_VIRUS_IMAGE.size(); ++i)
        EXPECT_EQ(LIST_CARD_VIRUS_IMAGE[i], "virus" + std::to_string(i + 1) + ".png");
}

TEST(Constants, StampListsShareLengthAndVacuumAndPeterStaysUnplayable) {
    // Thirteen lists for twelve playable characters: PETER has a stamp list too. A new character's
    // list must be added here by hand to be checked.
    const std::vector<const std::vector<std::string>*> lists = {
        &LIST_STAMP_HENRY, &LIST_STAMP_VICKY, &LIST_STAMP_KAMI,  &LIST_STAMP_STONE,    &LIST_STAMP_DINAH,
        &LIST_STAMP_BARRY, &LIST_STAMP_FOXY,  &LIST_STAMP_PETER, &LIST_STAMP_IRIS,     &LIST_STAMP_JAMES,
        &LIST_STAMP_MARY,  &LIST_STAMP_PRINCESS, &LIST_STAMP_SANTA};
    for (const auto* list : lists) {
        EXPECT_EQ(list->size(), 10u);
        // A set keeps one copy of each value, so the count is 1 when the list contains "VAACUM" at
        // all and 0 when it does not.
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).count("VAACUM"), 1u);
    }
    // PETER's stamp list exists, but the name must stay out of the list of characters.
    EXPECT_EQ(std::set<std::string>(LIST_CHARACTER.begin(), LIST_CHARACTER.end()).count("PETER"), 0u);
}

TEST(Constants, CandidateListsHoldFourDistinctKnownTeeth) {
    const std::set<std::string> teeth(LIST_TOOTH_NAME.begin(), LIST_TOOTH_NAME.end());
    const std::vector<const std::vector<std::string>*> toothLists = {
        &LIST_TOOTH_DIRTY_ON_TEETH, &LIST_TOOTH_DRILL_HOLE,   &LIST_TOOTH_TWEEZERS_DIRTY,
        &LIST_TOOTH_GLUE_CRACK,     &LIST_TOOTH_DRY_TEETH,    &LIST_TOOTH_TEETH_BROKEN,
        &LIST_TOOTH_TEETH_LOST,     &LIST_TOOTH_SAW_DIRTY,    &LIST_TOOTH_TEETH_DIRTY,
        &LIST_TOOTH_SPARE};
    for (const auto* list : toothLists) {
        // The set drops duplicates, so a size of 4 means four different teeth; a repeated name
        // would leave 3 or fewer.
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), 4u);
        // Catches a misspelt tooth, which would match no entry of LIST_TOOTH_NAME.
        for (const std::string& name : *list) EXPECT_EQ(teeth.count(name), 1u) << name;
    }
    // These lists hold names that are not teeth, so only their being distinct is checked.
    for (const auto* list : {&LIST_GLUE_CRACK, &LIST_DRILL_HOLE, &LIST_GLUE_RED})
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), 4u);
}

TEST(Constants, CrookedRowMovesOnlySevenTeeth) {
    // Indexes into LIST_TOOTH_NAME, counted from 0: td2, td4, td5, td6, td7, tu4 and tu5.
    const std::set<size_t> moved = {1, 3, 4, 5, 6, 11, 12};
    for (size_t i = 0; i < kTeeth; ++i) {
        SCOPED_TRACE(i);
        // Works both ways: a listed tooth must differ between the two tables, and an unlisted one
        // must have the same position in both.
        EXPECT_EQ(LIST_TOOTH_POS_BAND[i] != LIST_TOOTH_POS_MOUTH[i], moved.count(i) == 1);
    }
}

TEST(Constants, PrincessShowsNoPupilsOrHighlights) {
    // The eye tables are read by character index, so the assertion first proves that 10 is still
    // PRINCESS. If the characters were reordered, the test would stop there and not check someone
    // else's eyes.
    const size_t princess = 10;
    ASSERT_EQ(LIST_CHARACTER[princess], "PRINCESS");
    EXPECT_EQ(LIST_CHAR_PUPIL_SCALE[princess], 0.0);
    EXPECT_EQ(LIST_CHAR_EYE_LIGHT1_SCALE[princess], 0.0);
    EXPECT_EQ(LIST_CHAR_EYE_LIGHT2_SCALE[princess], 0.0);
}

}  // namespace
