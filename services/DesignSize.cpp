#include "services/DesignSize.h"

#include "base/Size.h"
#include "services/Lib.h"

using namespace engine;

float DesignSize::x(float designX) { return Lib::window_object.width * designX / kWidth; }

float DesignSize::y(float designY) { return Lib::window_object.height * designY / kHeight; }

// The width fit is written as the height fit corrected by the aspect, which
// can round differently from w / 750 in the last bit: keep the form.
float DesignSize::scaleForWindow(const Size& window) {
    const float w = window.width;
    const float h = window.height;
    if (w <= 0 || h <= 0) return 1;
    float scale = h / kHeight;
    if (static_cast<double>(h / w) > kNarrowScreenRatio) scale = (h / kHeight) / ((h * kWidth / kHeight) / w);
    return scale;
}
