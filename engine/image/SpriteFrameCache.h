#pragma once

#include <map>
#include <set>
#include <string>

#include "base/RefPtr.h"
#include "image/DecodedSpriteSheet.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

namespace engine {

// Sprite frames by name ("setting_button.png"), registered from sprite-sheet
// plists as texture packers write them: a "frames" dictionary (formats 0 to 3:
// "frame"/"offset"/"rotated"/"sourceSize" strings like "{{x,y},{w,h}}", or the
// "textureRect"/"spriteOffset"/"textureRotated"/"spriteSourceSize" keys) and a
// "metadata" dictionary naming the picture ("textureFileName", else
// "realTextureFileName", relative to the plist's folder; without one, the
// plist's name with ".png").
//
// Loading is split for worker threads: decodeSpriteSheet is pure (reads the
// plist and decodes the picture, touches no cache, safe on any thread);
// registerSpriteSheet adds the texture and the frames on the main thread.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Decode + register. A sheet that cannot be read is skipped with a logged
    // error. A plist already loaded is not loaded again.
    void addSpriteFramesWithFile(const std::string& plist);
    // The frames of `plist` on a given texture (its picture is not read).
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Any thread. `decodePicture` false skips the picture (the caller brings
    // a texture).
    static DecodedSpriteSheet decodeSpriteSheet(const std::string& plist, bool decodePicture = true);
    // Main thread. Adds the picture to the texture cache (reusing a texture
    // already cached under its key) and the frames to this cache; logs and
    // skips a sheet that failed to decode. False when skipped.
    bool registerSpriteSheet(const DecodedSpriteSheet& sheet);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr (logged once per name) when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    // Everything, and forgets which plists were loaded.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool registerFrames(const DecodedSpriteSheet& sheet, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesByPlist_;  // plist key -> frame names
    mutable std::set<std::string> reportedMissing_;
};

}  // namespace engine
