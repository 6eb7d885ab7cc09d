/*
 * Turns the DPI and frame width into one scale, then multiplies it into each launch size.
 */
#include "app/LaunchLayout.h"

#include <algorithm>

namespace {

constexpr float kReferenceDpi = 320.0f;
constexpr double kMinimumScale = 0.8;
constexpr float kWideFrame = 640.0f;
constexpr double kWideFrameBoost = 1.2;
constexpr float kTabletFrame = 1500.0f;
constexpr float kTabletScale = 2.0f;

// The order counts: floor, then boost, then tablet override. 160 DPI on a 720 frame goes 0.5, 0.8,
// about 0.96; on a 1600 frame it ends at 2.
float scaleFor(int dpi, float frameWidth) {
    const float byDpi = static_cast<float>(dpi) / kReferenceDpi;
    float s = static_cast<float>(std::max(static_cast<double>(byDpi), kMinimumScale));
    if (frameWidth > kWideFrame && s < 1) s = static_cast<float>(s * kWideFrameBoost);
    if (s < kTabletScale && frameWidth > kTabletFrame) s = kTabletScale;
    return s;
}

}  // namespace

LaunchLayout LaunchLayout::fromDevice(int dpi, float frameWidth) {
    LaunchLayout layout;
    layout.scale = scaleFor(dpi, frameWidth);
    // The cast truncates: a scale of about 0.96 gives 9, not 10.
    layout.bannerHeight = static_cast<int>(layout.scale * 10);
    layout.gap = static_cast<int>(layout.scale * 10);
    layout.buttonHeight = static_cast<int>(layout.scale * 100);
    layout.adsHeight = layout.scale * 10;
    return layout;
}
