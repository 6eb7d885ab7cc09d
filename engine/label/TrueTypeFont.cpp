#include "label/TrueTypeFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/Log.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

// Glyphs keep a clear pixel on every side so bilinear sampling never reads a
// neighbour.
constexpr int kPadding = 1;

// FreeType is started on first use; a failure is remembered as null and makes every later open
// fail.
FT_Library library() {
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return shared;
}

// FreeType's 26.6 fixed point counts 64ths of a pixel: 96 is 1.5.
float pixels(FT_Pos value26_6) { return static_cast<float>(value26_6) / 64.0f; }

// A file that cannot be opened gives an empty vector, which open turns into null.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool looksLikeFontFile(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

using Cache = std::map<std::pair<std::string, float>, std::shared_ptr<const TrueTypeFont>>;
// Holds shared pointers, so a label that still uses a font keeps it alive after purgeCache.
Cache& cache() {
    static Cache fonts;
    return fonts;
}
std::set<std::string>& loggedFiles() {
    static std::set<std::string> names;
    return names;
}

bool standInExists() {
    std::ifstream in(TrueTypeFont::STAND_IN_FACE, std::ios::binary);
    return in.good();
}

}  // namespace

struct TrueTypeFont::Face {
    std::vector<unsigned char> bytes;  // FreeType reads the face from here as long as it lives
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face is closed while its
    // bytes still exist.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

std::unique_ptr<TrueTypeFont::Face> TrueTypeFont::open(const std::vector<unsigned char>& bytes, float fontSize) {
    if (bytes.empty() || !library()) return nullptr;
    auto face = std::make_unique<Face>();
    face->bytes = bytes;
    // The face must be opened on the Face's own copy of the bytes, not on the caller's vector,
    // which may be gone sooner. Index 0 picks the first face of a collection (.ttc).
    if (FT_New_Memory_Face(library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
        face->face = nullptr;
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so a size of 20 is passed as 1280 and means 20 pixels; the
    // width of 0 follows the height.
    if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64)), 72, 72) != 0) return nullptr;
    return face;
}

namespace {

void logUnusable(const std::string& fontFile, bool haveStandIn) {
    if (loggedFiles().insert(fontFile).second)
        log("Label: font %s is not usable, drawing with %s", fontFile.c_str(),
            haveStandIn ? TrueTypeFont::STAND_IN_FACE : "no face");
}

}  // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::get(const std::string& fontFile, float fontSize, bool systemFont) {
    // Written as a negation so that NaN is refused as well; as part of a map key it would break
    // the ordering.
    if (!(fontSize > 0)) return nullptr;
    const bool asksForFile = !systemFont && !fontFile.empty() && looksLikeFontFile(fontFile);
    // Unresolved names and system fonts share the stand-in's entry ("").
    const std::string key = asksForFile ? FileUtils::getInstance()->fullPathForFilename(fontFile) : std::string();
    if (asksForFile && key.empty()) logUnusable(fontFile, standInExists());
    auto found = cache().find({key, fontSize});
    if (found != cache().end()) return found->second;

    std::unique_ptr<Face> face;
    std::string facePath = key;
    if (!key.empty()) {
        face = open(FileUtils::getInstance()->getDataFromFile(fontFile), fontSize);
        if (!face) logUnusable(fontFile, standInExists());
    }
    if (!face) {
        facePath = STAND_IN_FACE;
        face = open(readFile(facePath), fontSize);
    }
    if (!face) {
        if (loggedFiles().insert(STAND_IN_FACE).second)
            log("Label: the stand-in face %s is missing (fonts-dejavu-core): TrueType text is measured, not drawn",
                STAND_IN_FACE);
        return nullptr;
    }
    std::shared_ptr<const TrueTypeFont> font(new TrueTypeFont(std::move(face), facePath, fontSize));
    cache()[{key, fontSize}] = font;
    return font;
}

void TrueTypeFont::purgeCache() {
    cache().clear();
    loggedFiles().clear();
}

TrueTypeFont::TrueTypeFont(std::unique_ptr<Face> face, std::string facePath, float fontSize)
    : face_(std::move(face)), facePath_(std::move(facePath)), fontSize_(fontSize) {
    const FT_Size_Metrics& metrics = face_->face->size->metrics;
    ascender_ = std::round(pixels(metrics.ascender));
    lineHeight_ = std::round(pixels(metrics.height));
}

TrueTypeFont::~TrueTypeFont() = default;

const GlyphMetrics* TrueTypeFont::findGlyph(char32_t c) const {
    if (c < 0x20) return nullptr;  // control characters take no room
    // A null entry is a valid answer: the face is already known to lack the character.
    auto found = glyphs_.find(c);
    if (found != glyphs_.end()) return found->second.get();
    return rasterise(c);
}

float TrueTypeFont::getKerning(char32_t first, char32_t second) const {
    if (!FT_HAS_KERNING(face_->face)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt left = FT_Get_Char_Index(face_->face, first);
    const FT_UInt right = FT_Get_Char_Index(face_->face, second);
    // Glyph index 0 means the face lacks the character, so there is no pair to kern.
    if (!left || !right || FT_Get_Kerning(face_->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return std::round(pixels(delta.x));
}

Texture2D* TrueTypeFont::getPageTexture(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(page)].get();
}

// Fills the last page in rows as high as their tallest cell. Cells of 100 x 30, 100 x 20 and 100 x
// 25 land at (0, 0), (100, 0) and (0, 30), as the third would pass 256. Earlier pages are never
// revisited, so the cell just placed is on pages_.back(), which rasterise relies on.
bool TrueTypeFont::place(int width, int height, int& x, int& y) const {
    if (width > PAGE_SIZE || height > PAGE_SIZE) return false;
    if (pages_.empty() || shelfX_ + width > PAGE_SIZE) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height > PAGE_SIZE) {
        Image* image = Image::create();
        image->setPixels(PAGE_SIZE, PAGE_SIZE, std::vector<unsigned char>(PAGE_SIZE * PAGE_SIZE * 4, 0), true,
                         Image::Format::Raw);
        Texture2D* texture = Texture2D::createWithImage(image);
        texture->setPath(facePath_ + "#page" + std::to_string(pages_.size()));
        pages_.emplace_back(texture);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphMetrics* TrueTypeFont::rasterise(char32_t c) const {
    // The entry is created before anything can fail, so an early return leaves the null that
    // findGlyph looks for.
    std::unique_ptr<GlyphMetrics>& slot = glyphs_[c];
    const FT_UInt index = FT_Get_Char_Index(face_->face, c);
    if (index == 0 || FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face_->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return nullptr;
    const FT_GlyphSlot glyph = face_->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    auto metrics = std::make_unique<GlyphMetrics>();
    metrics->xAdvance = std::round(pixels(glyph->advance.x));
    metrics->xOffset = static_cast<float>(glyph->bitmap_left);
    // bitmap_top is measured up from the baseline; taken from the ascender it becomes a distance
    // down from the line's top. An ascender of 19 and a top of 15 give 4.
    metrics->yOffset = ascender_ - static_cast<float>(glyph->bitmap_top);
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    // Spaces and glyphs too large for a page skip this block but keep their advance, so they take
    // room in a line without a picture.
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
        place(width + 2 * kPadding, height + 2 * kPadding, x, y)) {
        metrics->page = static_cast<int>(pages_.size()) - 1;
        metrics->rect = Rect(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding),
                             static_cast<float>(width), static_cast<float>(height));
        unsigned char* page = pages_.back()->getImage()->getData();
        for (int row = 0; row < height; ++row) {
            // Rows are pitch bytes apart, which can differ from the width.
            const unsigned char* coverage = bitmap.buffer + row * bitmap.pitch;
            unsigned char* out = page + ((y + kPadding + row) * PAGE_SIZE + x + kPadding) * 4;
            for (int column = 0; column < width; ++column, out += 4) {
                out[0] = out[1] = out[2] = 255;
                out[3] = coverage[column];
            }
        }
    }
    // Each GlyphMetrics has its own allocation, so pointers held by a layout stay valid while the
    // map grows, for as long as the font lives.
    slot = std::move(metrics);
    return slot.get();
}

}  // namespace engine
