/*
 * Decides how far a picture has been wiped away by counting pixels with alpha 0. The texture
 * checks count through the texture itself, while the static scans walk a plain RGBA buffer.
 */
#include "stage/RenderCoverage.h"

#include <algorithm>

#include "render/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlpha = 3;

// The scanned size: the content size cut to the pixels the texture holds.
struct Area {
    int w = 0;
    int h = 0;
};

Area scannedArea(const RenderTexture& texture) {
    const Size size = texture.getContentSize();
    // Fractions of the content size are dropped, and the smaller of the two sizes wins, so the
    // count never asks for pixels beyond the texture.
    return {std::min(static_cast<int>(size.width), texture.getPixelsWide()),
            std::min(static_cast<int>(size.height), texture.getPixelsHigh())};
}

// Pixels of the area whose alpha is 0, counted on the live pixels.
size_t clearPixels(const RenderTexture& texture, const Area& area) {
    return texture.countPixelsWithAlphaAtMost(0, 0, 0, area.w, area.h);
}

}  // namespace

bool RenderCoverage::isClear(const unsigned char* rgba, int imageWidth, int w, int h) {
    // Rows are imageWidth long even when w is smaller: with imageWidth 10, pixel (2, 1) has its
    // alpha at byte (2 + 10) * 4 + 3 = 51.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (rgba[(x + y * imageWidth) * kBytesPerPixel + kAlpha] != 0) return false;
    return true;
}

int RenderCoverage::countClear(const unsigned char* rgba, int imageWidth, int w, int h) {
    int count = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (rgba[(x + y * imageWidth) * kBytesPerPixel + kAlpha] == 0) ++count;
    return count;
}

bool RenderCoverage::myIsDataClear(RenderTexture* texture) {
    if (!texture) return false;
    const Area area = scannedArea(*texture);
    const size_t pixels = area.w > 0 && area.h > 0 ? static_cast<size_t>(area.w) * area.h : 0;
    return clearPixels(*texture, area) == pixels;
}

bool RenderCoverage::myIsDataClearByCountPixcel(RenderTexture* texture) {
    // Reset first, so a null texture or an empty area leaves 0 and not the previous count.
    clear_count_ = 0;
    if (!texture) return false;
    const Area area = scannedArea(*texture);
    if (area.w <= 0 || area.h <= 0) return false;
    clear_count_ = static_cast<int>(clearPixels(*texture, area));
    // On 100 x 100 pixels, 9800 clear ones give 98 and pass, while 9799 give 97.99 and fail.
    return static_cast<float>(clear_count_) * 100 / static_cast<float>(area.w * area.h) >= kLenientPercent;
}
