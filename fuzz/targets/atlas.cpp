// A texture atlas of the skeletal-animation runtime.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "spine/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::get();
    engine::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), "");
    return 0;
}
