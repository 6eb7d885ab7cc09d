#pragma once

#include <set>
#include <string>

#include "GlyphRasterizer.h"
#include "OutputFolder.h"

namespace resgen {

// A bitmap font in the text ".fnt" format: "info", "common", one "page" line
// naming its picture (next to the .fnt, the same stem with ".png"), "chars"
// and one "char" line per character (id, x, y, width, height, xoffset,
// yoffset, xadvance, page, chnl), then "kernings count=0". Glyphs are white
// with their coverage as alpha, so labels tint them freely.
class FontWriter {
public:
    static bool write(const std::string& fntPath, int pixelSize, const std::set<char32_t>& characters,
                      GlyphRasterizer& glyphs, OutputFolder& out, std::string& error);
};

}  // namespace resgen
