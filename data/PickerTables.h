#pragma once

#include <string>
#include <vector>

#include "base/Color4B.h"

// The item pickers' own tables: names in display order, the free items that
// open without an ad, and the colours handed to the scenes. Values are picture
// stems and store-key stems, so spelling and order are part of the data.
// Colours are on the 0..255 scale, alpha 255 throughout.

// Replacement-tooth styles (stems of "images/popupteethsticker/%s.png").
extern const std::vector<std::string> LIST_TEETH_STICKER;
extern const std::vector<std::string> LIST_FREE_TEETH_STICKER;

// Decoration paint: the patterns come before the colours "bottle1".."bottle68"
// in the grid; entry N-1 of the colour table is "bottleN".
extern const std::vector<std::string> LIST_PARTERN_COLOR_BOTTLE;
extern const std::vector<std::string> LIST_FREE_COLOR_BOTTLE;
extern const std::vector<engine::Color4B> LIST_COLOR_BOTTLE;

// Photo-studio pencils: patterns first, then "pencil1".."pencil9"; entry N-1
// of the colour table is "pencilN", the tints follow the pattern order.
extern const std::vector<std::string> LIST_PARTERN_PENCIL;
extern const std::vector<std::string> LIST_FREE_PENCIL;
extern const std::vector<engine::Color4B> LIST_COLOR_PENCIL;
extern const std::vector<engine::Color4B> LIST_TINT_PARTERN_PENCIL;

// Accessories "item1".."item21" worn as glasses; the others are hats.
extern const std::vector<std::string> LIST_ITEM_CHAR_GLASSES;
