/*
 * Turns a tool's index and the number of tools into positions: a place on the table from its
 * column and name, and a dot with a picture on the note panel. Both functions keep no state and
 * answer placed = false where they have no position to give, so a caller must check that flag
 * before using the vectors.
 */
#include "treatment/ToolBarLayout.h"

#include <cstring>

using engine::Vec2;

namespace {

// The tools that take the plain slot.
const char* const kPlainSlotTools[] = {"tool_needle",    "tool_dentalpiler", "tool_tissue",  "tool_dentalbrush",
                                       "tool_gluered",   "tool_glue",        "tool_dentaltong", "tool_deflator",
                                       "tool_icepack",   "tool_tweezers",    "tool_fresh",   "tool_bigbrush",
                                       "tool_hook"};

bool takesPlainSlot(const std::string& name) {
    for (const char* plain : kPlainSlotTools)
        if (name == plain) return true;
    return false;
}

// Dots of the note entries for three or four tools (two rows) and for five
// (three rows), as offsets from the panel's centre.
const Vec2 kDotsFour[] = {{-15, 7}, {48, 7}, {-15, -65}, {48, -65}};
const Vec2 kDotsFive[] = {{-15, 30}, {48, 30}, {-15, -20}, {48, -20}, {-15, -70}};
const float kLeftPictureX = -45;
const float kRightPictureX = 18;

}  // namespace

ToolBarLayout::Slot ToolBarLayout::slotFor(const std::string& name, int index, int count, float windowWidth,
                                           float tableHeight, float toolHeight, float s) {
    if (count <= 0) return {false, Vec2()};
    const float n = static_cast<float>(count);
    // A row of five moves one column left, which leaves the rightmost column free. In a window
    // 1000 wide, index 0 lands at 900 - 200 = 700 and index 3 at 100; with four tools they land at
    // 875 and 125.
    const float shift = count == 5 ? windowWidth / 5 : 0;
    const float x = (1 - (1 / (2 * n) + static_cast<float>(index) / n)) * windowWidth - shift;
    const float hanging = tableHeight - toolHeight * s * 0.5f;
    if (name == "tool_dentaldrill1") return {true, Vec2(x - 170 * s, tableHeight - 55 * s)};
    if (name == "tool_dentaldrill2") return {true, Vec2(x - 128 * s, tableHeight - 43 * s)};
    if (name == "tool_dryer") return {true, Vec2(x - 123 * s, tableHeight - 80 * s)};
    if (name == "tool_saw") return {true, Vec2(x, hanging - 63 * s)};
    // Past index 0 the vacuum gets no slot here.
    if (name == "tool_vaacum") return {index == 0, Vec2(x, hanging)};
    if (takesPlainSlot(name)) return {true, Vec2(x, hanging)};
    return {false, Vec2()};
}

ToolBarLayout::NoteEntry ToolBarLayout::noteEntryFor(int index, int count, float panelWidth, float panelHeight) {
    const bool five = count == 5;
    const int rows = five ? 5 : 4;
    // Counts of one to four share the two-row table; more than five have no table.
    if (count <= 0 || index < 0 || index >= rows || (!five && count > 4)) return {false, Vec2(), Vec2()};
    const Vec2 centre(panelWidth / 2, panelHeight / 2);
    const Vec2 dot = centre + (five ? kDotsFive[index] : kDotsFour[index]);
    const float pictureX = centre.x + (index % 2 == 0 ? kLeftPictureX : kRightPictureX);
    return {true, dot, Vec2(pictureX, dot.y)};
}
