/*
 * Keeps a picture as bytes that callers read, overwrite, mix and copy by coordinate, then encode
 * through the engine's image class. Outside the picture, reads give transparent black and writes
 * do nothing, which is how blit cuts its edges.
 */
#include "Canvas.h"

#include <algorithm>

#include "image/Image.h"

namespace resgen {

// Negative sizes become 0. Widening to size_t before multiplying keeps a large picture from
// overflowing int.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Rgba Canvas::get(int x, int y) const {
    if (!contains(x, y)) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba colour) {
    if (!contains(x, y)) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Canvas::tint(int x, int y, Rgba colour, float amount) {
    if (!contains(x, y) || amount <= 0) return;
    amount = std::min(amount, 1.0f);
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Adding 0.5 before the cut rounds to the nearest value: 0 mixed halfway to 255 gives 128.
    auto mix = [amount](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(from + (to - from) * amount + 0.5f);
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
}

// Alpha is copied too, so transparent source pixels erase what lies below them.
void Canvas::blit(const Canvas& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            set(x + column, y + row, source.get(column, row));
        }
    }
}

std::vector<unsigned char> Canvas::encodePng() const {
    engine::Image image;
    // An empty result tells the caller that encoding failed.
    if (!image.initWithRawData(pixels_.data(), pixels_.size(), width_, height_)) return {};
    return image.encodePng(true);
}

std::vector<unsigned char> Canvas::encodeJpeg() const {
    engine::Image image;
    if (!image.initWithRawData(pixels_.data(), pixels_.size(), width_, height_)) return {};
    return image.encodeJpeg(90);
}

}  // namespace resgen
