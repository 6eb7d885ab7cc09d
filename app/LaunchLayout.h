#pragma once

// The one layout scale of the game and the sizes derived from it at launch,
// from the device DPI and the frame width in pixels.
struct LaunchLayout {
    float scale = 1.0f;         // s
    int bannerHeight = 10;      // int(s * 10)
    int gap = 10;               // int(s * 10)
    int buttonHeight = 100;     // int(s * 100)
    float adsHeight = 10.0f;    // s * 10, fraction kept

    // The float and double steps are kept as they are on purpose: 288 DPI on
    // a 641-pixel frame gives s just below 1.08, so the button height is 107.
    static LaunchLayout fromDevice(int dpi, float frameWidth);
};
