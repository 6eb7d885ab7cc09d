#pragma once

#include "base/Vec2.h"

namespace engine {

// How the device frame sits in a desktop window: scaled down (never up) to
// fit the screen's usable area, and the window's pixels (origin top left)
// mapped back to frame pixels (origin bottom left), as a touch screen reports.
class WindowFit {
public:
    WindowFit(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

    float scale() const { return scale_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    Vec2 toFrame(int windowX, int windowY) const;
    bool inside(int windowX, int windowY) const;

private:
    int frameHeight_;
    float scale_ = 1;
    int windowWidth_;
    int windowHeight_;
};

}  // namespace engine
