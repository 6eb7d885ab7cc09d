#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "label/GlyphSource.h"
#include "base/RefPtr.h"

namespace engine {

class Image;

// A TrueType face at one pixel size, rasterised by FreeType. Glyphs are
// rendered the first time a text asks for them, white with their coverage as
// alpha, onto pages of 256 x 256 shared by every label of that face and size;
// drawing only tints them, so nothing is rasterised per frame or per colour.
//
// `get` keeps one font per file and size. A font file that cannot be read or
// is not a face FreeType opens is drawn with the stand-in face (DejaVu Sans,
// fonts-dejavu-core) and logged once per file name; a system font name (not a
// file) takes the stand-in quietly. Without the stand-in on the machine, or
// for a size of 0, the result is null and the caller measures with fixed
// metrics instead.
class TrueTypeFont : public GlyphSource {
public:
    static constexpr const char* STAND_IN_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int PAGE_SIZE = 256;

    static std::shared_ptr<const TrueTypeFont> get(const std::string& fontFile, float fontSize, bool systemFont = false);
    static void purgeCache();

    ~TrueTypeFont() override;

    float getLineHeight() const override { return lineHeight_; }
    float getFontSize() const override { return fontSize_; }
    const GlyphMetrics* findGlyph(char32_t c) const override;
    float getKerning(char32_t first, char32_t second) const override;
    Texture2D* getPageTexture(int page) const override;

    // The face file the glyphs come from (the stand-in when the asked one was unusable).
    const std::string& getFacePath() const { return facePath_; }
    // Distance from the top of a line to the baseline, in pixels.
    float getAscender() const { return ascender_; }

private:
    struct Face;
    TrueTypeFont(std::unique_ptr<Face> face, std::string facePath, float fontSize);
    static std::unique_ptr<Face> open(const std::vector<unsigned char>& bytes, float fontSize);
    const GlyphMetrics* rasterise(char32_t c) const;
    bool place(int width, int height, int& x, int& y) const;

    std::unique_ptr<Face> face_;
    std::string facePath_;
    float fontSize_;
    float lineHeight_ = 0;
    float ascender_ = 0;

    // Filled as texts ask for characters; a character the face lacks maps to null.
    mutable std::map<char32_t, std::unique_ptr<GlyphMetrics>> glyphs_;
    mutable std::vector<RefPtr<Texture2D>> pages_;
    // Shelf packing on the last page.
    mutable int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
