#pragma once

#include "label/GlyphSource.h"

namespace engine {

// The stand-in for TrueType fonts, which are not rasterised here: every
// character advances 0.6 x the font size and lines are 1.2 x the size apart,
// whatever the font file. Sizes and wrapping are therefore stable across
// machines; the glyphs have no pictures, so such labels draw nothing.
class FixedMetricFont : public GlyphSource {
public:
    static constexpr float ADVANCE_PER_SIZE = 0.6f;
    static constexpr float LINE_HEIGHT_PER_SIZE = 1.2f;

    explicit FixedMetricFont(float fontSize);

    float getLineHeight() const override { return fontSize_ * LINE_HEIGHT_PER_SIZE; }
    float getFontSize() const override { return fontSize_; }
    const GlyphMetrics* findGlyph(char32_t c) const override;
    float getKerning(char32_t, char32_t) const override { return 0; }
    Texture2D* getPageTexture(int) const override { return nullptr; }

private:
    float fontSize_;
    GlyphMetrics glyph_;
};

}  // namespace engine
