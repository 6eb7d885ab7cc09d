#pragma once

#include "label/GlyphMetrics.h"

namespace engine {

class Texture2D;

// What text layout needs of a font: line height, the metrics of each
// character and the kerning of pairs, all in the font's pixels.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    virtual float getLineHeight() const = 0;
    // The font's own size (the size its metrics are for).
    virtual float getFontSize() const = 0;
    // nullptr when the font has no such character.
    virtual const GlyphMetrics* findGlyph(char32_t c) const = 0;
    virtual float getKerning(char32_t first, char32_t second) const = 0;
    // The page picture glyphs of `page` are cut from; nullptr draws nothing.
    virtual Texture2D* getPageTexture(int page) const = 0;
};

}  // namespace engine
