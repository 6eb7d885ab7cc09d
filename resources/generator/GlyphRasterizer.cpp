/*
 * Produces glyph masks and metrics by trying the loaded faces in order and drawing a hollow box
 * when none delivers. render is the entry point and fills the cache through rasterize, which falls
 * back to box. Without FreeType the face list stays empty, so each glyph takes the box path. The
 * cache has no lock, so an object belongs to one thread at a time.
 */
#include "GlyphRasterizer.h"

#include <algorithm>
#include <string>

#ifdef RESGEN_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace resgen {

namespace {

// Looked for in this order; a character is taken from the first face that has it.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf",
    "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
};

// Covers Hangul, the CJK blocks and full-width forms, whose characters fill about a square.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}

}  // namespace

#ifdef RESGEN_HAVE_FREETYPE
struct GlyphRasterizer::Faces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;

    Faces() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        // Font files that are missing or unreadable are skipped, so the list may end up empty.
        for (const char* file : kFontFiles) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file, 0, &face) == 0) faces.push_back(face);
        }
    }
    ~Faces() {
        // Faces go first, because closing the library destroys the faces still attached to it.
        for (FT_Face face : faces) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};
#else
struct GlyphRasterizer::Faces {
    std::vector<int> faces;
};
#endif

GlyphRasterizer::GlyphRasterizer() : faces_(std::make_unique<Faces>()) {}

// Defined here because unique_ptr needs the complete Faces type to delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::hasOutlines() const {
    return !faces_->faces.empty();
}

// The reference stays valid while the object lives: a map does not move its elements on insertion,
// and nothing is erased.
const GlyphRasterizer::Glyph& GlyphRasterizer::render(char32_t character, int pixelSize) {
    auto key = std::make_pair(character, pixelSize);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    return cache_.emplace(key, rasterize(character, pixelSize)).first->second;
}

GlyphRasterizer::Glyph GlyphRasterizer::rasterize(char32_t character, int pixelSize) {
#ifdef RESGEN_HAVE_FREETYPE
    for (FT_Face face : faces_->faces) {
        FT_UInt index = FT_Get_Char_Index(face, character);
        // Index 0 is the font's missing-glyph symbol, so the next face gets its turn.
        if (index == 0) continue;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // FreeType advances are in 1/64 pixel; adding 32 rounds to the nearest, so 672 (10.5
        // pixels) becomes 11.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row) {
            // Rows lie pitch bytes apart, which can be more than the width, so each is copied on
            // its own.
            const unsigned char* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
            std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<size_t>(row) * glyph.width);
        }
        return glyph;
    }
#endif
    return box(character, pixelSize);
}

// At size 20 a narrow box is 11 wide, 14 high and advances 13, while a wide one is 18 wide and
// advances 20.
GlyphRasterizer::Glyph GlyphRasterizer::box(char32_t character, int pixelSize) {
    Glyph glyph;
    // Spaces only move the pen and keep an empty mask; the ideographic space 0x3000 takes a full
    // square.
    if (character == U' ' || character == 0x3000) {
        glyph.advance = character == U' ' ? std::max(pixelSize * 3 / 10, 1) : pixelSize;
        return glyph;
    }
    glyph.width = std::max(isWide(character) ? pixelSize * 9 / 10 : pixelSize * 55 / 100, 2);
    glyph.height = std::max(pixelSize * 72 / 100, 2);
    glyph.left = std::max(pixelSize / 16, 0);
    glyph.top = glyph.height;
    glyph.advance = glyph.width + std::max(pixelSize / 8, 1);
    glyph.box = true;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    int stroke = std::max(pixelSize / 12, 1);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            bool edge = x < stroke || y < stroke || x >= glyph.width - stroke || y >= glyph.height - stroke;
            if (edge) glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = 255;
        }
    }
    return glyph;
}

}  // namespace resgen
