#pragma once

#include <string>

#include "base/Vec2.h"

// Where the treatment tools wait on the table and where their entries sit on
// the note panel. The drawn tools split the window width into equal columns
// filled from the right; a few tools hang at their own offsets.
class ToolBarLayout {
public:
    struct Slot {
        bool placed;  // false: the tool places itself
        engine::Vec2 home;
    };

    // The home of the tool `name` at `index` of `count` tools; the table's
    // top edge is at tableHeight, the tool's picture is `toolHeight` high.
    static Slot slotFor(const std::string& name, int index, int count, float windowWidth, float tableHeight,
                        float toolHeight, float s);

    struct NoteEntry {
        bool placed;  // false: no entry for that index
        engine::Vec2 dot;
        engine::Vec2 picture;
    };

    // The note entry at `index` of `count` tools, in the units of a panel of
    // that size.
    static NoteEntry noteEntryFor(int index, int count, float panelWidth, float panelHeight);
};
