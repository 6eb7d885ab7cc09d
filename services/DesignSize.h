#pragma once

namespace engine {
struct Size;
}  // namespace engine

// The 750 x 1334 portrait layout every position and size of the game is drawn
// in. A node sits at the same fraction of the window as in the design
// (x(480), y(1172)) and is scaled by Lib::scale_of_sprite, which the home
// screen sets from scaleForWindow. No engine design resolution is set.
class DesignSize {
public:
    static constexpr float kWidth = 750;
    static constexpr float kHeight = 1334;
    // Height / width above this: narrower than the design, fit the width.
    static constexpr double kNarrowScreenRatio = 1.7786666666666666;

    // A design x or y as the same fraction of Lib::window_object.
    static float x(float designX);
    static float y(float designY);

    // Window height / 1334, or width / 750 on a screen proportionally
    // narrower than the design; 1 while there is no window.
    static float scaleForWindow(const engine::Size& window);
};
