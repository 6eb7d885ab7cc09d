/*
 * Computes the window's size and scale once, then maps window positions back to the frame.
 */
#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowFit::WindowFit(int frameWidth, int frameHeight, int usableWidth, int usableHeight)
    : frameHeight_(frameHeight) {
    if (usableWidth > 0 && usableHeight > 0 && frameWidth > 0 && frameHeight > 0) {
        // A 1080x1920 frame in 1000x960 takes the smaller ratio, 0.5, giving 540x960. Without
        // positive sizes the scale stays 1.
        scale_ = std::min({1.0f, static_cast<float>(usableWidth) / static_cast<float>(frameWidth),
                           static_cast<float>(usableHeight) / static_cast<float>(frameHeight)});
    }
    windowWidth_ = std::max(1, static_cast<int>(std::lround(frameWidth * scale_)));
    windowHeight_ = std::max(1, static_cast<int>(std::lround(frameHeight * scale_)));
}

Vec2 WindowFit::toFrame(int windowX, int windowY) const {
    const float x = static_cast<float>(windowX) / scale_;
    // Flips y: at scale 0.5 and height 1920, window y 100 becomes 1720.
    const float y = static_cast<float>(frameHeight_) - static_cast<float>(windowY) / scale_;
    return Vec2(x, y);
}

bool WindowFit::inside(int windowX, int windowY) const {
    return windowX >= 0 && windowY >= 0 && windowX < windowWidth_ && windowY < windowHeight_;
}

}  // namespace engine
