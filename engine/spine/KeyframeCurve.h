#pragma once

#include <vector>

namespace engine {

// Keyframes of one timeline: a time and a fixed number of values per frame.
// Between two frames the values are interpolated linearly, or held when the
// earlier frame is stepped. Bezier curves of the file are read as linear.
// Before the first frame the first values hold, after the last the last.
class KeyframeCurve {
public:
    explicit KeyframeCurve(int valuesPerFrame) : valuesPerFrame_(valuesPerFrame) {}

    // `values` holds valuesPerFrame numbers. Frames may come in any order.
    void addFrame(float time, const float* values, bool stepped);
    bool empty() const { return frames_.empty(); }
    float getLastTime() const;
    // Writes valuesPerFrame numbers to `out`.
    void sample(float time, float* out) const;

private:
    struct Frame {
        float time;
        bool stepped;
        std::vector<float> values;
    };

    int valuesPerFrame_;
    std::vector<Frame> frames_;  // sorted by time
};

}  // namespace engine
