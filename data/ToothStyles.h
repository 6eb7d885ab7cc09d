#pragma once

#include <string>
#include <vector>

// The sixteen styles of a replaced tooth, by the tooth-style picker's item
// names: a tint, a sticker laid on the tooth (with the tooth's tilt for some)
// scaled by one of three rules, or for one style a whole-tooth picture.
struct ToothStyle {
    const char* item;
    bool tinted;
    float red, green, blue;
    const char* sticker;  // "" for none
    bool tilted;
    char scale_rule;   // 'A', 'B', 'C', or 0 without a sticker
    bool whole_tooth;  // the sticker names a whole-tooth picture set
};

extern const std::vector<ToothStyle> LIST_TOOTH_STYLE;

// The style of a picker item, or nullptr.
const ToothStyle* findToothStyle(const std::string& item);

// The sticker's scale (relative to the tooth) on tooth `tooth` by rule
// `rule`, on the pliers' road or the tong's.
float toothStickerScale(bool tongRoad, int tooth, char rule);
