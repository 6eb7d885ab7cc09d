#pragma once

namespace engine {
class RenderTexture;
}  // namespace engine

// How much of a render texture is still covered: its live pixels are counted
// over its content size (rows top first). A
// pixel counts as cleared when its alpha is 0, whatever its colour, so an
// opaque black or pure red pixel is still paint.
class RenderCoverage {
public:
    static constexpr float kLenientPercent = 98;

    // True when no pixel has a non-zero alpha.
    bool myIsDataClear(engine::RenderTexture* texture);
    // True when at least 98 % of the pixels have alpha 0; getClearCount()
    // then holds how many did.
    bool myIsDataClearByCountPixcel(engine::RenderTexture* texture);
    int getClearCount() const { return clear_count_; }

    // The scans over RGBA bytes of rows imageWidth pixels long, for w x h pixels.
    static bool isClear(const unsigned char* rgba, int imageWidth, int w, int h);
    static int countClear(const unsigned char* rgba, int imageWidth, int w, int h);

private:
    int clear_count_ = 0;
};
