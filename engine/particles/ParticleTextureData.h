#pragma once

#include <string>

#include "base/RefPtr.h"
#include "image/Image.h"

namespace engine {

// The picture a particle file may carry inline ("textureImageData"): base64
// of a gzip- or zlib-compressed (or plain) PNG or JPEG file. Decompression
// stops at MAX_BYTES, so a hostile file cannot exhaust memory.
class ParticleTextureData {
public:
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;

    // nullptr (with `error` set) when the data does not decode to a picture.
    static RefPtr<Image> decode(const std::string& base64, std::string& error);
};

}  // namespace engine
