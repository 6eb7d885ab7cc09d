// PNG and JPEG pictures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "base/RefPtr.h"
#include "image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::get();
    engine::RefPtr<engine::Image> image(new engine::Image);
    image->release();  // the RefPtr holds the one reference
    std::string error;
    if (image->initWithImageData(data, size, error)) image->getPixel(0, 0);
    return 0;
}
