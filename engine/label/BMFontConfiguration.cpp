/*
 * Reads text-format bitmap fonts into tables of glyphs, kerning pairs and page files, and shares
 * one configuration per font file. get() resolves the name and, on the first request, has parse()
 * split the text into lines, whose fields parseLine() files by tag. Layout then looks up glyphs
 * and kerning, and drawing asks for page textures, which are fetched on first use. These lookups
 * are const but record missing characters and loaded pages in mutable members.
 */
#include "label/BMFontConfiguration.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "base/NumberCast.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/PathGuard.h"

namespace engine {

namespace {

using Fields = std::map<std::string, std::string>;

// A null entry is a remembered failure: that font is neither read nor logged again until the cache
// is purged.
std::map<std::string, std::shared_ptr<BMFontConfiguration>>& cache() {
    static std::map<std::string, std::shared_ptr<BMFontConfiguration>> fonts;
    return fonts;
}

// Splits `tag key=value key="quoted value" ...` into the tag and its fields.
std::string splitLine(const std::string& line, Fields& fields) {
    // One cursor shared by both lambdas and the loop; each of them moves it forward.
    size_t i = 0;
    // The cast is needed because std::isspace is undefined for negative values, which bytes above
    // 127 become where char is signed.
    auto skipSpaces = [&] { while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i; };
    auto readWord = [&] {
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '=') ++i;
        return line.substr(start, i - start);
    };
    skipSpaces();
    const std::string tag = readWord();
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        const std::string key = readWord();
        // A word not directly followed by '=' has no value and is left out: `bold size=12` gives
        // only size.
        if (i >= line.size() || line[i] != '=') {
            if (key.empty()) ++i;
            continue;
        }
        ++i;
        std::string value;
        // Quotes let a value hold spaces. If the closing one is missing, the value runs to the end
        // of the line and the cursor lands one past it, which is why the loop tests with >=.
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            const size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            value = line.substr(start, i - start);
        }
        fields[key] = value;
    }
    return tag;
}

// A missing field and one that doesn't start with a number both read as 0, so callers can't tell
// them apart; has() answers whether the field is there.
float number(const Fields& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

bool has(const Fields& fields, const char* key) { return fields.count(key) != 0; }

// The first character fills the upper 32 bits, so order matters: (65, 86) and (86, 65) give
// different keys.
uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second);
}

// Keeps the final slash: "fonts/a.fnt" gives "fonts/", and a bare file name gives an empty folder.
std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

}  // namespace

std::shared_ptr<BMFontConfiguration> BMFontConfiguration::get(const std::string& fntFile) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto& fonts = cache();
    // A file that isn't found has no full path, so its own name becomes the key; otherwise all
    // missing fonts would share one entry.
    const std::string cacheKey = key.empty() ? fntFile : key;
    auto found = fonts.find(cacheKey);
    if (found != fonts.end()) return found->second;

    std::shared_ptr<BMFontConfiguration> font;
    if (key.empty()) {
        log("BMFont: font file '%s' not found; its labels show no text", fntFile.c_str());
    } else {
        font = std::make_shared<BMFontConfiguration>();
        if (!font->parse(FileUtils::getInstance()->getStringFromFile(fntFile), fntFile)) font.reset();
    }
    // Failures are stored too, as null, which is what limits the log to one message per file.
    fonts[cacheKey] = font;
    return font;
}

// Labels that share a configuration keep it alive; only later get() calls read the file again.
void BMFontConfiguration::purgeCache() { cache().clear(); }

bool BMFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    file_ = fntFile;
    folder_ = folderOf(fntFile);
    // Texts shorter than three characters simply compare unequal here.
    if (text.compare(0, 3, "BMF") == 0) {
        log("BMFont: '%s' is a binary font; only the text format is read", fntFile.c_str());
        return false;
    }
    std::istringstream lines(text);
    // With Windows line ends each line keeps its '\r', which splitLine() treats as white space.
    std::string line;
    while (std::getline(lines, line)) parseLine(line);
    if (glyphs_.empty()) {
        log("BMFont: no characters in '%s'; its labels show no text", fntFile.c_str());
        return false;
    }
    // Only a warning: the glyphs can still be used, so the font is accepted.
    if (lineHeight_ <= 0) log("BMFont: '%s' has no line height; lines overlap", fntFile.c_str());
    return true;
}

void BMFontConfiguration::parseLine(const std::string& line) {
    Fields fields;
    const std::string tag = splitLine(line, fields);
    if (tag == "info") {
        // The sign is dropped, so size=-32 is stored as 32; glyph scaling divides by this value.
        fontSize_ = std::abs(number(fields, "size"));
    } else if (tag == "common") {
        lineHeight_ = number(fields, "lineHeight");
        base_ = number(fields, "base");
    } else if (tag == "page") {
        pageFiles_[integerFromFloating<int>(number(fields, "id"))] = fields["file"];
    } else if (tag == "char" && has(fields, "id")) {
        GlyphMetrics glyph;
        glyph.rect = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"), number(fields, "height"));
        glyph.xOffset = number(fields, "xoffset");
        glyph.yOffset = number(fields, "yoffset");
        glyph.xAdvance = number(fields, "xadvance");
        glyph.page = integerFromFloating<int>(number(fields, "page"));
        // A repeated id replaces the earlier glyph.
        glyphs_[static_cast<char32_t>(std::strtoul(fields["id"].c_str(), nullptr, 10))] = glyph;
    } else if (tag == "kerning") {
        const auto first = static_cast<char32_t>(std::strtoul(fields["first"].c_str(), nullptr, 10));
        const auto second = static_cast<char32_t>(std::strtoul(fields["second"].c_str(), nullptr, 10));
        kerning_[pairKey(first, second)] = number(fields, "amount");
    }
}

// The pointer leads into this font's own table, so it is good only while the font lives. insert()
// reports true the first time, which gives one message per character, and line breaks are never
// reported.
const GlyphMetrics* BMFontConfiguration::findGlyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    if (c != U'\n' && c != U'\r' && reportedMissing_.insert(c).second)
        log("BMFont: '%s' has no character U+%04X; it is skipped", file_.c_str(), static_cast<unsigned>(c));
    return nullptr;
}

// The early return spares fonts without kerning a lookup for each pair; an unlisted pair counts as
// 0.
float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (kerning_.empty()) return 0;
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0.0f : it->second;
}

std::string BMFontConfiguration::getPagePath(int page) const {
    auto it = pageFiles_.find(page);
    if (it == pageFiles_.end()) return "";
    return PathGuard::join(folder_, it->second);
}

Texture2D* BMFontConfiguration::getPageTexture(int page) const {
    auto loaded = pages_.find(page);
    if (loaded != pages_.end()) return loaded->second.get();
    const std::string path = getPagePath(page);
    Texture2D* texture = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
    if (path.empty()) log("BMFont: '%s' names no picture for page %d", file_.c_str(), page);
    // A null result is stored as well, so a missing picture is tried once. A loaded one is held by
    // its RefPtr, which keeps the returned plain pointer valid while the font lives.
    pages_[page] = texture;
    return texture;
}

}  // namespace engine
