// A particle-designer plist, read and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const engine::ValueMap map =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    // A null system is skipped, but afterInput() still runs, so what a rejected input left behind
    // is dropped too.
    if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(map)) {
        // Five steps of 0.02 s play 0.1 s in all.
        for (int frame = 0; frame < 5; ++frame) system->update(0.02f);
    }
    environment.afterInput();
    return 0;
}
