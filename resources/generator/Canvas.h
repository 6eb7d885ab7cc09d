#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// RGBA8 pixels, rows top first, straight alpha; starts fully transparent.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba colour);
    // Mixes colour into the pixel's red, green and blue by amount (0..1); the
    // pixel's alpha is kept, so drawing on a picture never changes its shape.
    void tint(int x, int y, Rgba colour, float amount);
    // Copies source with its top-left corner at (x, y); outside parts are cut.
    void blit(const Canvas& source, int x, int y);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // PNG with alpha, encoded by the engine's image module.
    std::vector<unsigned char> encodePng() const;
    // JPEG (no alpha: transparent parts come out black), for ".jpg" names.
    std::vector<unsigned char> encodeJpeg() const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace resgen
