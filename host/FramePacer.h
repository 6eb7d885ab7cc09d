#pragma once

namespace engine {

// Keeps the frames of a live window on the wall clock: frame k is due at
// start + the intervals of the frames before it. A frame that ends after the
// next one is due is not shown (the game still runs it), so a late machine
// skips frames rather than slowing the game; every kMaxSkipsInRow-th late
// frame is shown anyway so the picture never freezes. More than kMaxLagSeconds
// behind (a stall, a debugger), the pacer gives the lag up and starts over
// from now. Times are seconds on any steady clock.
class FramePacer {
public:
    static constexpr int kMaxSkipsInRow = 5;
    static constexpr double kMaxLagSeconds = 0.5;

    struct Decision {
        bool show = true;
        double nextDue = 0;  // when the next frame should start
    };

    void start(double now);
    // After a frame that lasts `interval` ended at `now`.
    Decision afterFrame(double now, double interval);

    long long skippedFrames() const { return skipped_; }
    long long restarts() const { return restarts_; }

private:
    double nextDue_ = 0;
    int skippedInRow_ = 0;
    long long skipped_ = 0;
    long long restarts_ = 0;
};

}  // namespace engine
