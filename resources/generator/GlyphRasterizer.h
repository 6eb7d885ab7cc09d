#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace resgen {

// Renders single characters into coverage masks. With FreeType and a system
// font at hand the glyphs are real outlines; a character that no font has, or
// every character when there is no font, becomes a hollow box of the same
// size class, so text keeps plausible metrics either way.
class GlyphRasterizer {
public:
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;     // from the pen position to the mask's left edge
        int top = 0;      // from the baseline up to the mask's top edge
        int advance = 0;  // pen movement
        bool box = false; // drawn as a box: no font has the character
        std::vector<uint8_t> coverage;  // width * height, 0..255, rows top first
    };

    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // True when at least one font face was loaded.
    bool hasOutlines() const;
    // Rendered once per character and size, then served from a cache.
    const Glyph& render(char32_t character, int pixelSize);

private:
    Glyph rasterize(char32_t character, int pixelSize);
    static Glyph box(char32_t character, int pixelSize);

    std::map<std::pair<char32_t, int>, Glyph> cache_;

    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace resgen
