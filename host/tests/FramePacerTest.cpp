#include "FramePacer.h"

#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Step {
    double endsAt;  // wall time the frame ended
    bool shown;
    double nextDue;
};

void play(FramePacer& pacer, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        FramePacer::Decision d = pacer.afterFrame(steps[i].endsAt, 0.02);
        EXPECT_EQ(d.show, steps[i].shown) << "frame " << i;
        EXPECT_NEAR(d.nextDue, steps[i].nextDue, 1e-9) << "frame " << i;
    }
}

}  // namespace

// On time every frame is shown and the next is due one interval later; a
// frame that ends after the next was due is run but not shown, and the
// schedule does not slip.
TEST(FramePacer, LateFramesAreSkippedWithoutSlowingTheGame) {
    FramePacer pacer;
    pacer.start(10.0);
    play(pacer, {
                    {10.005, true, 10.02},
                    {10.025, true, 10.04},
                    {10.075, false, 10.06},
                    {10.079, true, 10.08},  // caught up
                    {10.101, false, 10.10},
                    {10.119, true, 10.12},
                });
    EXPECT_EQ(pacer.skippedFrames(), 2);
    EXPECT_EQ(pacer.restarts(), 0);
}

// A machine that never catches up still shows every sixth frame.
TEST(FramePacer, AFrameIsShownAfterTheLongestRunOfSkips) {
    FramePacer pacer;
    pacer.start(0);
    std::vector<Step> steps;
    for (int i = 0; i < 12; ++i) {
        const double due = 0.02 * (i + 1);
        steps.push_back({due + 0.03, i % 6 == 5, due});
    }
    play(pacer, steps);
    EXPECT_EQ(pacer.skippedFrames(), 10);
}

// Past the longest lag the debt is dropped: the frame is shown and time
// starts over from now.
TEST(FramePacer, AStallStartsTheScheduleOver) {
    FramePacer pacer;
    pacer.start(0);
    play(pacer, {{0.01, true, 0.02}, {3.0, true, 3.0}, {3.01, true, 3.02}});
    EXPECT_EQ(pacer.restarts(), 1);
    EXPECT_EQ(pacer.skippedFrames(), 0);
}
