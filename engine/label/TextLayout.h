#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "label/GlyphSource.h"
#include "label/TextAlignment.h"
#include "base/Rect.h"
#include "base/Size.h"

namespace engine {

// Places the characters of a text in lines.
//
// Lines break at '\n' and, with a wrap width, before a word that would make
// the line wider than it; the spaces at such a break are dropped, and a word
// wider than the wrap width alone is broken between characters. CJK
// characters are words of their own, so text without spaces wraps too.
// Characters the font lacks are skipped: they take no room and draw nothing.
//
// Widths are the sum of the advances (plus kerning) up to the last
// character of the line that is not a space; a line is the font's line height
// tall. The content size is the widest line by the number of lines, or the
// given dimensions where they are not 0. Coordinates are label points with
// y up and the origin at the content's bottom-left corner.
class TextLayout {
public:
    struct Options {
        // Font pixels to label points.
        float scale = 1;
        // 0: lines break only at '\n'.
        float wrapWidth = 0;
        // Fixed content size per axis; 0 fits the text.
        Size dimensions;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };

    struct Glyph {
        // Position of the character in the text (code points).
        size_t index = 0;
        char32_t character = 0;
        const GlyphMetrics* metrics = nullptr;
        // Where the glyph's picture goes.
        Rect quad;
        int line = 0;
    };

    struct Result {
        // Every character the font has, in text order, spaces included.
        std::vector<Glyph> glyphs;
        std::vector<float> lineWidths;
        Size contentSize;
        int getLineCount() const { return static_cast<int>(lineWidths.size()); }
    };

    static Result layout(const GlyphSource& font, const std::u32string& text, const Options& options);
};

}  // namespace engine
