/*
 * Writes a centred label onto a canvas at the largest size that fits. paint tries one line at
 * falling sizes, then two lines split at an underscore, and draws the first layout whose rows all
 * fit. Lines hold pointers into the rasterizer's cache, so trying a size again costs no new
 * rendering.
 */
#include "LabelPainter.h"

#include <algorithm>
#include <vector>

#include "Utf8.h"

namespace resgen {

namespace {

constexpr int kSmallestText = 9;
constexpr int kLargestText = 28;

using Line = std::vector<const GlyphRasterizer::Glyph*>;

int widthOf(const Line& line) {
    int width = 0;
    for (const auto* glyph : line) width += glyph->advance;
    return width;
}

Line render(const std::u32string& text, int size, GlyphRasterizer& glyphs) {
    Line line;
    for (char32_t c : text) line.push_back(&glyphs.render(c, size));
    return line;
}

// The text as one line, or split at the "_" nearest its middle.
std::vector<std::u32string> layouts(const std::u32string& text, bool split) {
    if (!split) return {text};
    size_t best = std::u32string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'_') continue;
        // Doubling compares distances to the middle without fractions: in "big_red_car", 11 long,
        // index 3 is off by 5 and index 7 by 3, giving "big_red" and "car".
        if (best == std::u32string::npos || std::abs(static_cast<long>(i * 2) - static_cast<long>(text.size())) <
                                                std::abs(static_cast<long>(best * 2) - static_cast<long>(text.size()))) {
            best = i;
        }
    }
    // No underscore means no second layout, and paint then gives up.
    if (best == std::u32string::npos) return {};
    return {text.substr(0, best), text.substr(best + 1)};
}

void drawLine(Canvas& canvas, const Line& line, int baseline, Rgba colour) {
    // Centres by pen advances, not by the inked pixels.
    int penX = (canvas.width() - widthOf(line)) / 2;
    for (const auto* glyph : line) {
        for (int y = 0; y < glyph->height; ++y) {
            for (int x = 0; x < glyph->width; ++x) {
                uint8_t cover = glyph->coverage[static_cast<size_t>(y) * glyph->width + x];
                canvas.tint(penX + glyph->left + x, baseline - glyph->top + y, colour, cover / 255.0f);
            }
        }
        penX += glyph->advance;
    }
}

}  // namespace

void LabelPainter::paint(Canvas& canvas, const std::string& text, Rgba colour, GlyphRasterizer& glyphs) {
    // Without a font each letter would be a hollow box, so the label is left out.
    if (!glyphs.hasOutlines() || text.empty()) return;
    std::u32string characters = Utf8::decode(text);
    for (bool split : {false, true}) {
        std::vector<std::u32string> parts = layouts(characters, split);
        if (parts.empty()) return;
        int rows = static_cast<int>(parts.size());
        // Height limits the start: a canvas 60 high begins at 60 / 3 = 20 for one row and 60 / 5 =
        // 12 for two.
        for (int size = std::min(kLargestText, canvas.height() / (2 * rows + 1)); size >= kSmallestText; size -= 2) {
            std::vector<Line> lines;
            bool fits = true;
            for (const auto& part : parts) {
                lines.push_back(render(part, size, glyphs));
                fits = fits && widthOf(lines.back()) <= canvas.width() * 9 / 10;
            }
            // Too wide even at the smallest size leads to the split layout; if that fails too,
            // nothing is drawn.
            if (!fits) continue;
            int lineHeight = size * 12 / 10;
            int top = (canvas.height() - lineHeight * rows) / 2;
            for (int row = 0; row < rows; ++row) {
                // The baseline lies nine tenths of the size below the row's top: 18 pixels at size
                // 20.
                drawLine(canvas, lines[row], top + lineHeight * row + size * 9 / 10, colour);
            }
            return;
        }
    }
}

}  // namespace resgen
