// The encrypted sheet container, decoded with a fixed key (and as a plain
// container when it is not sealed).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "base/RefPtr.h"
#include "image/EncryptedTexture.h"
#include "image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::get();
    engine::RefPtr<engine::Image> image(new engine::Image);
    image->release();
    std::string error;
    const engine::EncryptedTexture::Key key = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};
    engine::EncryptedTexture::decode(data, size, key, *image, error);
    return 0;
}
