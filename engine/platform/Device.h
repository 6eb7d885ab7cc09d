#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"
#include "base/Size.h"

namespace engine {

// What the game may ask about the device. Every value is set by the host
// (from the scenario), so runs do not depend on the machine they run on.
// Main thread only.
class Device {
public:
    static void setFrameSize(const Size& pixels);
    static Size getFrameSize();

    static void setDPI(int dpi);
    static int getDPI();

    // Two-letter code as the device reports it, e.g. "en".
    static void setLanguageCode(const std::string& code);
    static std::string getLanguageCode();

    // In frame pixels; the whole frame until the host sets one.
    static void setSafeArea(const Rect& area);
    static Rect getSafeArea();

    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();

    // The accelerometer is off until the game turns it on; samples reach
    // acceleration listeners only while it is on.
    static void setAccelerometerEnabled(bool on);
    static bool isAccelerometerEnabled();

    // Nothing is opened here: the call is recorded (trace kind "url") and
    // kept for tests. Always succeeds.
    static bool openURL(const std::string& url);
    static const std::vector<std::string>& getOpenedURLs();

    // Back to the defaults: 750 x 1334, 320 DPI, "en", no safe area, screen
    // may sleep, accelerometer off, no URLs opened.
    static void reset();
};

}  // namespace engine
