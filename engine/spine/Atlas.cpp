/*
 * Reads atlas text into pages and regions, then answers lookups by region name and page index.
 * Parsing goes line by line: blank lines, page names and region names switch the current block,
 * and key lines go to the reader for that block. Loading from a file uses the same parser and
 * keeps the file's folder, so that page names can later become picture paths.
 */
#include "spine/Atlas.h"

#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

// Text made only of blanks gives an empty string, so the parser sees a line holding just a
// carriage return as blank.
std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Empty text gives an empty list, not one empty item, which is why the key readers test the list
// before taking v[0]. An empty item in the middle is kept, so later values stay in their places.
std::vector<std::string> splitValues(const std::string& text) {
    std::vector<std::string> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) values.push_back(trim(item));
    return values;
}

// A missing or non-numeric value reads as 0, so a short line such as "xy: 5" sets x to 5 and y to
// 0.
int toInt(const std::vector<std::string>& values, size_t i) {
    return i < values.size() ? static_cast<int>(std::strtol(values[i].c_str(), nullptr, 10)) : 0;
}

int toRotation(const std::string& value) {
    if (value == "true") return 90;
    if (value == "false") return 0;
    int degrees = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    // The remainder keeps the sign of the degrees, so a full turn is added before the second one:
    // -90 becomes 270, and 450 becomes 90.
    return ((degrees % 360) + 360) % 360;
}

void readPageKey(AtlasPage& page, const std::string& key, const std::vector<std::string>& v) {
    if (key == "size") {
        page.width = toInt(v, 0);
        page.height = toInt(v, 1);
    } else if (key == "format" && !v.empty()) {
        page.format = v[0];
    } else if (key == "filter") {
        if (v.size() > 0) page.minFilter = v[0];
        if (v.size() > 1) page.magFilter = v[1];
    } else if (key == "repeat" && !v.empty()) {
        page.repeat = v[0];
    } else if (key == "pma" && !v.empty()) {
        page.premultipliedAlpha = v[0] == "true";
    }
}

void readRegionKey(AtlasRegion& region, const std::string& key, const std::vector<std::string>& v,
                   bool& hasOrig) {
    if (key == "xy") {
        region.x = toInt(v, 0);
        region.y = toInt(v, 1);
    } else if (key == "size") {
        region.width = toInt(v, 0);
        region.height = toInt(v, 1);
    } else if (key == "bounds") {
        region.x = toInt(v, 0);
        region.y = toInt(v, 1);
        region.width = toInt(v, 2);
        region.height = toInt(v, 3);
    } else if (key == "orig") {
        region.originalWidth = toInt(v, 0);
        region.originalHeight = toInt(v, 1);
        // Tells parse that the original size came from the text and must not be replaced by the
        // packed size.
        hasOrig = true;
    } else if (key == "offset") {
        region.offsetX = toInt(v, 0);
        region.offsetY = toInt(v, 1);
    } else if (key == "offsets") {
        region.offsetX = toInt(v, 0);
        region.offsetY = toInt(v, 1);
        region.originalWidth = toInt(v, 2);
        region.originalHeight = toInt(v, 3);
        hasOrig = true;
    } else if (key == "rotate" && !v.empty()) {
        region.rotate = toRotation(v[0]);
    } else if (key == "index") {
        region.index = toInt(v, 0);
    }
}

// Keeps the trailing slash, so getPagePath can join by plain concatenation: "ui/hero.atlas" gives
// "ui/".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\0') != std::string::npos) return false;
    std::stringstream stream(path);
    std::string part;
    while (std::getline(stream, part, '/')) {
        // Whole parts are compared, so "a..b.png" passes while "x/../y.png" is refused.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& directory) {
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    atlas->directory_ = directory;
    enum class Block { None, Page, Region } block = Block::None;
    bool expectPage = true;
    bool regionHasOrig = false;
    // Fills in the original size only when a region's keys have all been read, since orig or
    // offsets may come after size.
    auto finishRegion = [&]() {
        if (block != Block::Region || regionHasOrig) return;
        AtlasRegion& region = atlas->regions_.back();
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    };

    std::stringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        // Tested before the colon, so a page name may itself contain one.
        if (expectPage) {
            finishRegion();
            atlas->pages_.push_back(AtlasPage{});
            atlas->pages_.back().name = line;
            block = Block::Page;
            expectPage = false;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            AtlasRegion region;
            region.name = line;
            // expectPage starts out true, so a page exists by now and the index is at least 0.
            region.pageIndex = static_cast<int>(atlas->pages_.size()) - 1;
            atlas->regions_.push_back(region);
            block = Block::Region;
            regionHasOrig = false;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::vector<std::string> values = splitValues(line.substr(colon + 1));
        if (block == Block::Page) readPageKey(atlas->pages_.back(), key, values);
        else if (block == Block::Region) readRegionKey(atlas->regions_.back(), key, values, regionHasOrig);
    }
    // The last region has no following name line to close it.
    finishRegion();

    if (atlas->pages_.empty()) {
        log("Atlas: no page in atlas text");
        return nullptr;
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("Atlas: file not found: %s", path.c_str());
        return nullptr;
    }
    std::unique_ptr<Atlas> atlas = parse(files->getStringFromFile(path), directoryOf(path));
    if (!atlas) log("Atlas: cannot read %s", path.c_str());
    return atlas;
}

// With duplicate names the first region in the text wins. The pointer is into the atlas and must
// not outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : regions_) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

std::string Atlas::getPagePath(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages_.size())) return "";
    const std::string& name = pages_[pageIndex].name;
    if (!isSafeRelativePath(name)) {
        log("Atlas: refusing page path %s", name.c_str());
        return "";
    }
    return directory_ + name;
}

}  // namespace engine
