#include "label/FixedMetricFont.h"

namespace engine {

FixedMetricFont::FixedMetricFont(float fontSize) : fontSize_(fontSize > 0 ? fontSize : 0) {
    glyph_.xAdvance = fontSize_ * ADVANCE_PER_SIZE;
}

const GlyphMetrics* FixedMetricFont::findGlyph(char32_t c) const {
    // Control characters take no room.
    return c < 0x20 ? nullptr : &glyph_;
}

}  // namespace engine
