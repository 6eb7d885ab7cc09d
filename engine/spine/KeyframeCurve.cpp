/*
 * Keeps frames sorted by time on insertion, so that sampling can find the two frames around a time
 * by binary search.
 */
#include "spine/KeyframeCurve.h"

#include <algorithm>

namespace engine {

void KeyframeCurve::addFrame(float time, const float* values, bool stepped) {
    Frame frame{time, stepped, std::vector<float>(values, values + valuesPerFrame_)};
    // A frame with an already used time goes after the older one and takes over from that time on.
    auto later = std::upper_bound(frames_.begin(), frames_.end(), time,
                                  [](float t, const Frame& f) { return t < f.time; });
    frames_.insert(later, std::move(frame));
}

float KeyframeCurve::getLastTime() const {
    return frames_.empty() ? 0.0f : frames_.back().time;
}

void KeyframeCurve::sample(float time, float* out) const {
    // Without frames, `out` keeps what the caller put there.
    if (frames_.empty()) return;
    auto next = std::upper_bound(frames_.begin(), frames_.end(), time,
                                 [](float t, const Frame& f) { return t < f.time; });
    if (next == frames_.begin()) {
        std::copy(next->values.begin(), next->values.end(), out);
        return;
    }
    const Frame& before = *(next - 1);
    if (next == frames_.end() || before.stepped) {
        std::copy(before.values.begin(), before.values.end(), out);
        return;
    }
    float span = next->time - before.time;
    // With 10 at 1 s and 20 at 3 s, time 1.5 gives t = 0.25 and the value 12.5.
    float t = span > 0 ? (time - before.time) / span : 1.0f;
    for (int i = 0; i < valuesPerFrame_; ++i) {
        out[i] = before.values[i] + (next->values[i] - before.values[i]) * t;
    }
}

}  // namespace engine
