// A sprite-sheet plist (its frames and their rectangles) with a small picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "image/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    environment.write("sheet.plist", data, size);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    environment.afterInput();
    return 0;
}
