// A skeleton file of the skeletal-animation runtime.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"

// Works from memory alone, so no scratch folder is set up. The explicit size keeps zero bytes
// inside the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::SkeletonJson::parse(std::string(reinterpret_cast<const char*>(data), size), 1.0f, error);
    return 0;
}
