/*
 * Describes how each replacement tooth looks and how large its sticker is drawn. findToothStyle
 * supplies the row for an item name, and that row's scale_rule is what toothStickerScale expects
 * as its rule, next to the tooth index.
 */
#include "data/ToothStyles.h"

const std::vector<ToothStyle> LIST_TOOTH_STYLE = {
    {"teeth_basic", false, 0, 0, 0, "", false, 0, false},
    {"teeth_violet", true, 180, 0, 255, "", false, 0, false},
    {"teeth_green", true, 0, 255, 144, "", false, 0, false},
    {"teeth_pink", true, 255, 0, 246, "", false, 0, false},
    {"teeth_whale", true, 36, 103, 255, "sticker_whale", false, 'A', false},
    {"teeth_strawberry", true, 255, 246, 0, "sticker_strawberry", false, 'A', false},
    {"teeth_cream", true, 255, 32, 32, "sticker_cream", false, 'B', false},
    {"teeth_diamond", false, 0, 0, 0, "sticker_diamond", false, 'C', false},
    {"teeth_floweryellow", false, 0, 0, 0, "floweryellow", false, 0, true},
    {"teeth_diamond_heart", false, 0, 0, 0, "sticker_heart", true, 'C', false},
    {"teeth_princess", true, 255, 62, 38, "sticker_princess", false, 'B', false},
    {"teeth_seaunicorn", true, 49, 11, 172, "sticker_seaunicorn", false, 'B', false},
    {"teeth_starpink", false, 0, 0, 0, "sticker_starpink", true, 'C', false},
    {"teeth_greeneddy", true, 58, 179, 210, "sticker_greeneddy", false, 'B', false},
    {"teeth_lemon", true, 143, 232, 255, "sticker_lemon", false, 'B', false},
    {"teeth_chestnut", true, 255, 241, 136, "sticker_chestnut", false, 'B', false},
};

// Compares text, not pointers, and returns the first match. The pointer leads into the constant
// table: it stays valid while the program runs and must not be freed.
const ToothStyle* findToothStyle(const std::string& item) {
    for (const ToothStyle& style : LIST_TOOTH_STYLE)
        if (item == style.item) return &style;
    return nullptr;
}

float toothStickerScale(bool tongRoad, int tooth, char rule) {
    // The pliers' road ignores the rule; only the tooth counts.
    if (!tongRoad) {
        if (tooth == 10) return 0.8f;  // tu3
        if (tooth == 5) return 0.7f;   // td6
        return 0.6f;
    }
    // The rule matters on three teeth only: on tooth 11, 'C' gives 0.8 and 'A' or 'B' 0.9, while
    // tooth 12 gets 0.7 under each.
    switch (tooth) {
        case 4:  // td5
            return rule == 'C' ? 0.7f : 0.8f;
        case 11:  // tu4
            return rule == 'C' ? 0.8f : 0.9f;
        case 13:  // tu6
            return rule == 'A' ? 0.9f : 0.8f;
        default:
            return 0.7f;
    }
}
