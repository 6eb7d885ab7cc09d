#pragma once

#include <png.h>

#include <cstring>
#include <vector>

// libpng's simplified reader, the reference the engine's PNG code is held to:
// RGBA pixels of an encoded file (empty when it cannot be read), with its size
// and whether it has alpha.
inline std::vector<unsigned char> decodeWithLibpng(const std::vector<unsigned char>& png, int& width, int& height,
                                                   bool& alpha) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}
