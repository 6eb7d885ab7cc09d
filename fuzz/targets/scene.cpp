// A scene file of the UI editor: the node tree and its timeline.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "csb/ActionTimeline.h"
#include "csb/CSLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::CSLoader::createNodeFromText(text, "fuzz.csb");
    engine::CSLoader::createTimelineFromText(text, "fuzz.csb");
    environment.afterInput();
    return 0;
}
