#include "stage/RenderCoverage.h"

#include <algorithm>

#include "base/RefPtr.h"
#include "image/Image.h"
#include "render/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlpha = 3;

struct ReadBack {
    RefPtr<Image> image;
    int w = 0;
    int h = 0;
};

// The pixels as drawn so far, with the scanned size cut to what the image holds.
ReadBack readBack(RenderTexture* texture) {
    ReadBack back;
    if (!texture) return back;
    Image* image = texture->newImage(true);
    if (!image) return back;
    back.image = image;
    image->release();
    const Size size = texture->getContentSize();
    back.w = std::min(static_cast<int>(size.width), image->getWidth());
    back.h = std::min(static_cast<int>(size.height), image->getHeight());
    return back;
}

}  // namespace

bool RenderCoverage::isClear(const unsigned char* rgba, int imageWidth, int w, int h) {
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
    const ReadBack back = readBack(texture);
    if (!back.image) return false;
    return isClear(back.image->getData(), back.image->getWidth(), back.w, back.h);
}

bool RenderCoverage::myIsDataClearByCountPixcel(RenderTexture* texture) {
    clear_count_ = 0;
    const ReadBack back = readBack(texture);
    if (!back.image || back.w <= 0 || back.h <= 0) return false;
    clear_count_ = countClear(back.image->getData(), back.image->getWidth(), back.w, back.h);
    return static_cast<float>(clear_count_) * 100 / static_cast<float>(back.w * back.h) >= kLenientPercent;
}
