// tooth_same_pixels A B: exits 0 when the two pictures (PNG or JPEG) decode
// to the same size and the same RGBA bytes, 1 with the first difference when
// they do not, 2 when one cannot be read. The files' bytes may differ.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/Image.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

bool decode(const char* path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* image = new engine::Image;
    std::string error;
    const bool ok = !bytes.empty() && image->initWithImageData(bytes.data(), bytes.size(), error);
    if (ok) {
        picture.width = image->getWidth();
        picture.height = image->getHeight();
        picture.pixels = image->getPixels();
    } else {
        std::fprintf(stderr, "tooth_same_pixels: %s: %s\n", path, bytes.empty() ? "cannot read" : error.c_str());
    }
    image->release();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tooth_same_pixels A B\n");
        return 2;
    }
    Picture a, b;
    if (!decode(argv[1], a) || !decode(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2], b.width, b.height);
        return 1;
    }
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        const size_t pixel = i / 4;
        const int x = static_cast<int>(pixel % a.width), y = static_cast<int>(pixel / a.width);
        std::printf("%s and %s differ first at pixel (%d, %d), byte %zu: %d against %d\n", argv[1], argv[2], x, y,
                    i % 4, a.pixels[i], b.pixels[i]);
        return 1;
    }
    return 0;
}
