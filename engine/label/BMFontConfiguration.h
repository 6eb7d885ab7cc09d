#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "label/GlyphSource.h"
#include "base/RefPtr.h"

namespace engine {

// A bitmap font read from a ".fnt" file in the text format: "info" (face,
// size), "common" (lineHeight, base, scaleW, scaleH), "page" (id, file),
// "char" (id, x, y, width, height, xoffset, yoffset, xadvance, page) and
// "kerning" (first, second, amount) lines; other lines and keys are ignored.
//
// Page files are taken from the .fnt file's folder and loaded through the
// texture cache when first drawn. Configurations are shared: get() reads
// each file once.
class BMFontConfiguration : public GlyphSource {
public:
    // nullptr (logged once per file) when the file is missing or holds no
    // characters.
    static std::shared_ptr<BMFontConfiguration> get(const std::string& fntFile);
    // Forgets every read font (tests, memory warnings).
    static void purgeCache();

    // Parses the text of a .fnt file; `fntFile` names it in logs and locates
    // its pages. False when no character could be read.
    bool parse(const std::string& text, const std::string& fntFile);

    float getLineHeight() const override { return lineHeight_; }
    float getFontSize() const override { return fontSize_; }
    float getBase() const { return base_; }
    const GlyphMetrics* findGlyph(char32_t c) const override;
    float getKerning(char32_t first, char32_t second) const override;
    Texture2D* getPageTexture(int page) const override;

    const std::string& getFile() const { return file_; }
    // The page's picture path as it is looked up ("" for an unknown page).
    std::string getPagePath(int page) const;
    size_t getGlyphCount() const { return glyphs_.size(); }

private:
    void parseLine(const std::string& line);

    std::string file_;
    std::string folder_;
    float fontSize_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::map<int, std::string> pageFiles_;
    std::unordered_map<char32_t, GlyphMetrics> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    mutable std::map<int, RefPtr<Texture2D>> pages_;
    mutable std::set<char32_t> reportedMissing_;
};

}  // namespace engine
