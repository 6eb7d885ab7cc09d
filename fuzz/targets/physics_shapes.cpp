// A physics-shape plist, loaded into the shape cache; every body it names is
// built and put on a sprite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "base/RefPtr.h"
#include "core/scene/Sprite.h"
#include "minigames/PhysicsShapeCache.h"
#include "minigames/PhysicsShapeFile.h"
#include "platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const std::string file = "shapes.plist";
    environment.write(file, data, size);
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    if (cache->addShapesWithFile(file, 1)) {
        // The same bytes are read a second time, directly, because the loop below needs the body
        // names to ask the cache for.
        const engine::ValueMap root =
            engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
        PhysicsShapeFile::Definitions bodies;
        std::string error;
        PhysicsShapeFile::read(root, 1, bodies, error);
        for (const auto& body : bodies) {
            engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create());
            // The cache is asked by picture name: a body called "rock" is requested as "rock.png".
            cache->setBodyOnSprite(body.first + ".png", sprite.get());
        }
    }
    // Runs after a failed load as well. Every input uses the same file name, so shapes kept under
    // it could be taken for the next input's.
    cache->removeShapesWithFile(file);
    cache->removeAllShapes();
    environment.afterInput();
    return 0;
}
