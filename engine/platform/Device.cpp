/*
 * Keeps the device values in one static record that setters fill unchecked and getters hand back,
 * the safe area alone having a computed fallback. Since everything lives in that record, assigning
 * a fresh one restores all defaults at once.
 */
#include "platform/Device.h"

#include "base/Trace.h"

namespace engine {
namespace {

struct DeviceState {
    Size frameSize{750, 1334};
    int dpi = 320;
    std::string language = "en";
    bool hasSafeArea = false;
    Rect safeArea;
    bool keepScreenOn = false;
    bool accelerometer = false;
    std::vector<std::string> openedURLs;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

}  // namespace

void Device::setFrameSize(const Size& pixels) { state().frameSize = pixels; }
Size Device::getFrameSize() { return state().frameSize; }

void Device::setDPI(int dpi) { state().dpi = dpi; }
int Device::getDPI() { return state().dpi; }

void Device::setLanguageCode(const std::string& code) { state().language = code; }
std::string Device::getLanguageCode() { return state().language; }

void Device::setSafeArea(const Rect& area) {
    state().safeArea = area;
    state().hasSafeArea = true;
}

Rect Device::getSafeArea() {
    const DeviceState& s = state();
    // The fallback is worked out on each call, so it follows later frame size changes; the flag
    // lets even an empty rectangle count as set.
    return s.hasSafeArea ? s.safeArea : Rect(Vec2(0, 0), s.frameSize);
}

void Device::setKeepScreenOn(bool on) { state().keepScreenOn = on; }
bool Device::isKeepScreenOn() { return state().keepScreenOn; }

void Device::setAccelerometerEnabled(bool on) { state().accelerometer = on; }
bool Device::isAccelerometerEnabled() { return state().accelerometer; }

bool Device::openURL(const std::string& url) {
    // Kept whether or not tracing is on.
    state().openedURLs.push_back(url);
    if (Trace::enabled()) Trace::record("url", {{"url", url}});
    return true;
}

// Refers to the live list: later openURL() calls extend it and reset() empties it, so copy it to
// keep a snapshot.
const std::vector<std::string>& Device::getOpenedURLs() { return state().openedURLs; }

void Device::reset() { state() = DeviceState(); }

}  // namespace engine
