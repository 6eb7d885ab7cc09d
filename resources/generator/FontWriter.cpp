/*
 * Renders a set of characters at one size, packs their masks onto a single page and writes that
 * page as a PNG beside a text description. The order, rendered and boxes lists run in parallel:
 * index i means the same character in each. All glyphs are measured first, since the page size and
 * the common baseline depend on the whole set.
 */
#include "FontWriter.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "Canvas.h"
#include "SheetPacker.h"

namespace resgen {

bool FontWriter::write(const std::string& fntPath, int pixelSize, const std::set<char32_t>& characters,
                       GlyphRasterizer& glyphs, OutputFolder& out, std::string& error) {
    std::vector<char32_t> order(characters.begin(), characters.end());
    std::vector<GlyphRasterizer::Glyph> rendered;
    std::vector<SheetPacker::Box> boxes;
    // These starting values are a floor for the line metrics. At size 32 they give 24 above and 8
    // below the baseline, so lineHeight is at least 24 + 8 + 4 = 36, and taller or deeper glyphs
    // only raise it.
    int ascent = pixelSize * 3 / 4;
    int descent = pixelSize / 4;
    for (char32_t c : order) {
        rendered.push_back(glyphs.render(c, pixelSize));
        const auto& glyph = rendered.back();
        boxes.push_back({glyph.width, glyph.height, 0, 0});
        ascent = std::max(ascent, glyph.top);
        descent = std::max(descent, glyph.height - glyph.top);
    }
    int width = 0;
    int height = 0;
    // Fills in the x and y of each box, left at 0 until now, along with the page size.
    SheetPacker(2).pack(boxes, width, height);

    Canvas page(width, height);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const auto& glyph = rendered[i];
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                uint8_t cover = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
                if (cover) page.set(boxes[i].x + x, boxes[i].y + y, {255, 255, 255, cover});
            }
        }
    }

    std::filesystem::path fnt(fntPath);
    std::string stem = fnt.stem().string();
    std::string pageName = stem + ".png";
    int lineHeight = ascent + descent + pixelSize / 8;
    std::ostringstream text;
    text << "info face=\"" << stem << "\" size=" << pixelSize
         << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=0\n";
    text << "common lineHeight=" << lineHeight << " base=" << ascent << " scaleW=" << width << " scaleH=" << height
         << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    text << "page id=0 file=\"" << pageName << "\"\n";
    text << "chars count=" << order.size() << "\n";
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& glyph = rendered[i];
        // yoffset counts down from the top of the line: with an ascent of 24, a glyph whose top is
        // 20 above the baseline gets 4.
        text << "char id=" << static_cast<uint32_t>(order[i]) << " x=" << boxes[i].x << " y=" << boxes[i].y
             << " width=" << glyph.width << " height=" << glyph.height << " xoffset=" << glyph.left
             << " yoffset=" << (ascent - glyph.top) << " xadvance=" << glyph.advance << " page=0 chnl=15\n";
    }
    text << "kernings count=0\n";

    std::string pagePath = (fnt.parent_path() / pageName).generic_string();
    std::vector<unsigned char> png = page.encodePng();
    if (png.empty()) {
        error = "cannot encode " + pagePath;
        return false;
    }
    // The description is written only after its page has been, as it names that file.
    return out.write(pagePath, png, error) && out.write(fntPath, text.str(), error);
}

}  // namespace resgen
