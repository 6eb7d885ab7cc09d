#pragma once

#include "base/Rect.h"

namespace engine {

// One character of a font, in the font's pixels. `rect` is the glyph's
// picture on its page (from the page's top-left corner, y down); xOffset and
// yOffset place that picture relative to the pen, yOffset down from the top
// of the line.
struct GlyphMetrics {
    Rect rect;
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

}  // namespace engine
