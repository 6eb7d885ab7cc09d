/*
 * Turns sprite-sheet plists into named frames. decodeSpriteSheet resolves the plist, parses its
 * frames by format, finds the picture and gathers the outcome in a DecodedSpriteSheet, with a text
 * in its error when something failed. registerSpriteSheet then finds or adds the texture in the
 * TextureCache, and registerFrames stores the frames by name. framesByPlist_ remembers which names
 * a plist brought, which serves both to skip a second load and to remove that plist's frames.
 */
#include "image/SpriteFrameCache.h"

#include <cstdlib>

#include "base/Log.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/PathGuard.h"

namespace engine {
namespace {

// Every number of a texture packer string such as "{{12,4},{30,40}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, so braces and commas are stepped
        // over one character at a time: "{{12,4},{30,40}}" gives 12, 4, 30, 40.
        if (end != p) {
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// Writes rect only when the text holds exactly four numbers; otherwise rect keeps its value.
bool parseRect(const Value& value, Rect& rect) {
    std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 4) return false;
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Both outputs stay as they were unless exactly two numbers are found, so callers set their own
// fallback on false.
bool parsePair(const Value& value, float& a, float& b) {
    std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// A missing key gives Value::Null, so callers can convert the result without a check. The
// reference may point into map, which must outlive it.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

// Format 0 has a key per number instead of strings. It does not set rotated, and it refuses a rect
// without a positive width and height.
bool parseFrameFormat0(const ValueMap& d, DecodedSpriteSheet::Frame& f) {
    f.rect = Rect(field(d, "x").asFloat(), field(d, "y").asFloat(), field(d, "width").asFloat(),
                  field(d, "height").asFloat());
    f.offset = Vec2(field(d, "offsetX").asFloat(), field(d, "offsetY").asFloat());
    // The sign is dropped, so an originalWidth of -64 counts as 64. If either side is then zero,
    // both are taken from the rect.
    f.originalSize = Size(std::abs(field(d, "originalWidth").asFloat()), std::abs(field(d, "originalHeight").asFloat()));
    if (f.originalSize.width == 0 || f.originalSize.height == 0) f.originalSize = f.rect.size;
    return f.rect.size.width > 0 && f.rect.size.height > 0;
}

// Only the rectangle is required. Without a readable offset the picture counts as centred, and
// without a readable source size as untrimmed.
bool parseFrameFormat1or2(const ValueMap& d, DecodedSpriteSheet::Frame& f) {
    if (!parseRect(field(d, "frame"), f.rect)) return false;
    if (!parsePair(field(d, "offset"), f.offset.x, f.offset.y)) f.offset = Vec2::ZERO;
    f.rotated = field(d, "rotated").asBool();
    if (!parsePair(field(d, "sourceSize"), f.originalSize.width, f.originalSize.height)) f.originalSize = f.rect.size;
    return true;
}

// The same rules as formats 1 and 2 under other key names; the aliases of this format are handled
// in readFrames.
bool parseFrameFormat3(const ValueMap& d, DecodedSpriteSheet::Frame& f) {
    if (!parseRect(field(d, "textureRect"), f.rect)) return false;
    if (!parsePair(field(d, "spriteOffset"), f.offset.x, f.offset.y)) f.offset = Vec2::ZERO;
    f.rotated = field(d, "textureRotated").asBool();
    if (!parsePair(field(d, "spriteSourceSize"), f.originalSize.width, f.originalSize.height))
        f.originalSize = f.rect.size;
    return true;
}

// Keeps the trailing slash, so that a file name can be appended directly; a path without a folder
// gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "ui/cards.plist" becomes "ui/cards.png". In "v1.2/cards" the last dot comes before the slash and
// belongs to the folder, so the result is "v1.2/cards.png".
std::string withPngExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// Lists the names to try, in order of preference. The plist's own name with ".png" is added last
// in every case, so the list is never empty and resolvePicture can use front() in its message.
std::vector<std::string> pictureCandidates(const std::string& plist, const ValueMap& metadata) {
    // A name read from the sheet stays inside the sheet's folder.
    std::vector<std::string> names;
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        std::string name = field(metadata, key).asString();
        if (!name.empty() && PathGuard::isSafeRelativePath(name)) names.push_back(folderOf(plist) + name);
    }
    names.push_back(withPngExtension(plist));
    return names;
}

// One unreadable rectangle fails the whole sheet. Frames pushed before it stay in sheet.frames, so
// callers must check ok() before using them.
bool readFrames(const ValueMap& frames, int format, DecodedSpriteSheet& sheet) {
    for (const auto& entry : frames) {
        const ValueMap& d = entry.second.asValueMap();
        DecodedSpriteSheet::Frame frame;
        frame.name = entry.first;
        bool ok = format == 0 ? parseFrameFormat0(d, frame)
                : format == 3 ? parseFrameFormat3(d, frame)
                              : parseFrameFormat1or2(d, frame);
        if (!ok) {
            sheet.error = "frame \"" + entry.first + "\" has no readable rectangle";
            return false;
        }
        sheet.frames.push_back(frame);
        if (format == 3) {
            for (const Value& alias : field(d, "aliases").asValueVector()) {
                // The pushed frame is a copy, so this object can be renamed and pushed again: an
                // entry with two aliases yields three frames that differ in name alone.
                frame.name = alias.asString();
                if (!frame.name.empty()) sheet.frames.push_back(frame);
            }
        }
    }
    return true;
}

// Takes the first candidate that resolves to a file; texturePath keeps the name tried, textureKey
// the full path the TextureCache uses. When the caller brings its own texture, a missing picture
// is no error.
void resolvePicture(const ValueMap& metadata, bool decodePicture, DecodedSpriteSheet& sheet) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> candidates = pictureCandidates(sheet.plistPath, metadata);
    for (const std::string& name : candidates) {
        std::string fullPath = files->fullPathForFilename(name);
        if (fullPath.empty()) continue;
        sheet.texturePath = name;
        sheet.textureKey = fullPath;
        break;
    }
    if (!decodePicture) return;
    if (sheet.textureKey.empty()) {
        sheet.error = "its picture \"" + candidates.front() + "\" is missing";
        return;
    }
    RefPtr<Image> image;
    image = new Image;
    // The RefPtr holds its own reference, so dropping the one from new leaves it the sole owner,
    // and the early return below frees the image.
    image->release();
    std::string error;
    if (!image->initWithImageFile(sheet.textureKey, error)) {
        sheet.error = "its picture \"" + sheet.texturePath + "\" cannot be read: " + error;
        return;
    }
    sheet.image = image;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache;  // lives for the process
    return cache;
}

DecodedSpriteSheet SpriteFrameCache::decodeSpriteSheet(const std::string& plist, bool decodePicture) {
    DecodedSpriteSheet sheet;
    sheet.plistPath = plist;
    FileUtils* files = FileUtils::getInstance();
    sheet.plistKey = files->fullPathForFilename(plist);
    if (sheet.plistKey.empty()) {
        sheet.plistKey = plist;
        sheet.error = "file not found";
        return sheet;
    }
    // By the name as given, so that a refused download is moved aside.
    ValueMap root = files->getValueMapFromFile(plist);
    // frames and metadata refer into root, which must stay alive until resolvePicture is done.
    const ValueMap& frames = field(root, "frames").asValueMap();
    const ValueMap& metadata = field(root, "metadata").asValueMap();
    if (frames.empty()) {
        sheet.error = "no \"frames\" dictionary";
        return sheet;
    }
    int format = field(metadata, "format").asInt();
    if (format < 0 || format > 3) {
        sheet.error = "unsupported format " + std::to_string(format);
        return sheet;
    }
    // The picture comes last, so a sheet with bad frames costs no image decoding.
    if (!readFrames(frames, format, sheet)) return sheet;
    resolvePicture(metadata, decodePicture, sheet);
    return sheet;
}

// Needs a decoded image even when the texture is already cached, so a sheet decoded with
// decodePicture false is refused here.
bool SpriteFrameCache::registerSpriteSheet(const DecodedSpriteSheet& sheet) {
    if (!sheet.ok() || !sheet.image) {
        log("SpriteFrameCache: skipping sprite sheet \"%s\": %s", sheet.plistPath.c_str(),
            sheet.ok() ? "its picture was not decoded" : sheet.error.c_str());
        return false;
    }
    TextureCache* textures = TextureCache::getInstance();
    Texture2D* texture = textures->getTextureForKey(sheet.textureKey);
    if (!texture) {
        texture = textures->addImage(sheet.image.get(), sheet.textureKey);
        if (!texture) return false;
        // addImage with an Image sets the path to the key; this puts back the name relative to the
        // resources. A texture that was already cached keeps its path.
        texture->setPath(sheet.texturePath);
    }
    return registerFrames(sheet, texture);
}

bool SpriteFrameCache::registerFrames(const DecodedSpriteSheet& sheet, Texture2D* texture) {
    // Creating this entry is what marks the plist as loaded, so it must not happen for a sheet
    // that failed.
    std::set<std::string>& names = framesByPlist_[sheet.plistKey];
    for (const DecodedSpriteSheet::Frame& f : sheet.frames) {
        frames_[f.name] = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        names.insert(f.name);
        // Once the name exists, its old report is forgotten, and a later miss after removal is
        // logged again.
        reportedMissing_.erase(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    // A failed sheet leaves no entry in framesByPlist_, so the next call tries it again.
    registerSpriteSheet(decodeSpriteSheet(plist));
}

// Does not ask whether the plist is loaded: calling it again with another texture replaces the
// frames stored under the same names.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: skipping sprite sheet \"%s\": no texture given", plist.c_str());
        return;
    }
    DecodedSpriteSheet sheet = decodeSpriteSheet(plist, false);
    if (!sheet.ok()) {
        log("SpriteFrameCache: skipping sprite sheet \"%s\": %s", plist.c_str(), sheet.error.c_str());
        return;
    }
    registerFrames(sheet, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    // The texture is loaded first, so a missing picture leaves the plist unread.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
    if (!texture) {
        log("SpriteFrameCache: skipping sprite sheet \"%s\": picture \"%s\" missing", plist.c_str(),
            textureFileName.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Entries are stored under the resolved path. The direct lookup serves callers that pass that
    // path and saves resolving it.
    if (framesByPlist_.count(plist)) return true;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return !fullPath.empty() && framesByPlist_.count(fullPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Replaces a frame of the same name. The name is not entered in framesByPlist_.
    frames_[name] = frame;
    reportedMissing_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    // insert reports true just the first time, which limits the log to one line per name; the set
    // is mutable so that this const lookup can do it.
    if (reportedMissing_.insert(name).second) log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByPlist_.find(plist);
    if (it == framesByPlist_.end()) it = framesByPlist_.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (it == framesByPlist_.end()) return;
    // This drops the cache's references; a frame retained elsewhere lives on.
    for (const std::string& name : it->second) frames_.erase(name);
    framesByPlist_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one means that the reference in frames_ is the last. The plist entries stay,
        // so isSpriteFramesWithFileLoaded still answers true for the sheet.
        if (it->second->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesByPlist_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
