/*
 * Checks the layout arithmetic of ToolBarLayout against tables of worked cases: where a tool
 * stands in the row, and where a note entry's dot and picture go on the panel. Both functions are
 * static and take plain sizes, so no scene has to be built. A result with placed false has no
 * position to compare, so the loops stop at that point.
 */
#include <gtest/gtest.h>

#include <string>

#include "treatment/ToolBarLayout.h"

using engine::Vec2;

// Window 600 wide, table top at 300, tools 200 high, at scale 1 and 2.
TEST(ToolBarLayoutTest, SlotsSplitTheWidthFromTheRightWithTheirExceptions) {
    struct Case {
        const char* name;
        int index;
        int count;
        float s;
        bool placed;
        Vec2 home;
    };
    // Columns count from the right: with three tools each is 200 wide, so index 0 stands at 600 -
    // 100 = 500, and y is 300 - 200 / 2 = 200. In the row of five the needle starts one column
    // further left, at 600 - 1.5 * 120 = 420. The first drill deviates from its column by -170 and
    // +45.
    const Case cases[] = {
        {"tool_glue", 0, 3, 1, true, {500, 200}},          {"tool_glue", 1, 3, 1, true, {300, 200}},
        {"tool_glue", 2, 3, 1, true, {100, 200}},          {"tool_hook", 0, 4, 1, true, {525, 200}},
        {"tool_hook", 3, 4, 1, true, {75, 200}},           {"tool_needle", 0, 5, 1, true, {420, 200}},
        {"tool_needle", 3, 5, 1, true, {60, 200}},         {"tool_dentaldrill1", 0, 3, 1, true, {330, 245}},
        {"tool_dentaldrill2", 0, 3, 2, true, {244, 214}},  {"tool_dryer", 1, 4, 1, true, {252, 220}},
        {"tool_saw", 0, 3, 2, true, {500, -26}},          {"tool_vaacum", 0, 4, 1, true, {525, 200}},
        {"tool_vaacum", 4, 5, 1, false, {}},               {"tool_sprayer", 0, 3, 1, false, {}},
    };
    for (const Case& c : cases) {
        const ToolBarLayout::Slot slot = ToolBarLayout::slotFor(c.name, c.index, c.count, 600, 300, 200, c.s);
        EXPECT_EQ(slot.placed, c.placed) << c.name << " " << c.index << "/" << c.count;
        if (!c.placed) continue;
        EXPECT_NEAR(slot.home.x, c.home.x, 1e-3) << c.name << " " << c.index << "/" << c.count;
        EXPECT_NEAR(slot.home.y, c.home.y, 1e-3) << c.name << " " << c.index << "/" << c.count;
    }
}

// A 260 x 460 panel: centre (130, 230).
TEST(ToolBarLayoutTest, NoteEntriesTakeTwoRowsOrThreeWithTheVacuum) {
    struct Case {
        int index;
        int count;
        bool placed;
        Vec2 dot;
        float pictureX;
    };
    // Dots lie 15 left or 48 right of the centre, pictures 30 left of their dot. Counts of three
    // and four use rows at 230 + 7 and 230 - 65; five uses 230 + 30, 230 - 20 and 230 - 70. An
    // index equal to the count is not placed.
    const Case cases[] = {
        {0, 3, true, {115, 237}, 85}, {1, 3, true, {178, 237}, 148}, {2, 4, true, {115, 165}, 85},
        {3, 4, true, {178, 165}, 148}, {4, 4, false, {}, 0},         {0, 5, true, {115, 260}, 85},
        {3, 5, true, {178, 210}, 148}, {4, 5, true, {115, 160}, 85}, {5, 5, false, {}, 0},
        {0, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        const ToolBarLayout::NoteEntry entry = ToolBarLayout::noteEntryFor(c.index, c.count, 260, 460);
        EXPECT_EQ(entry.placed, c.placed) << c.index << "/" << c.count;
        if (!c.placed) continue;
        EXPECT_EQ(entry.dot, c.dot) << c.index << "/" << c.count;
        EXPECT_EQ(entry.picture, Vec2(c.pictureX, c.dot.y)) << c.index << "/" << c.count;
    }
}
