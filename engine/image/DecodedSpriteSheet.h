#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "image/Image.h"

namespace engine {

// A sprite sheet read and decoded into memory, not yet known to any cache:
// what SpriteFrameCache::decodeSpriteSheet makes (on any thread) and
// SpriteFrameCache::registerSpriteSheet takes (main thread). A value; hand it
// between threads through a lock or a queue, one owner at a time.
struct DecodedSpriteSheet {
    struct Frame {
        std::string name;
        Rect rect;  // see SpriteFrame
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };

    std::string plistPath;    // as asked for
    std::string plistKey;     // resolved full path
    std::string texturePath;  // relative name of the picture ("plistFile/cartoon.pvr.ccz")
    std::string textureKey;   // its resolved full path
    RefPtr<Image> image;      // null when the picture could not be read (or was not asked for)
    std::vector<Frame> frames;
    std::string error;        // why the sheet cannot be used; empty when it can

    bool ok() const { return error.empty(); }
};

}  // namespace engine
