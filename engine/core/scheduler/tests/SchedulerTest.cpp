/*
 * Drives a Scheduler in fixed 0.02 s frames and checks in which frames callbacks run, in what
 * order and with what dt. Most tests use the fixture's scheduler_ and frame_: runFrames raises
 * frame_ before each update, and a callback made by recorder logs that number. Whatever is
 * scheduled before the first frame has frame 1 as its time 0, so a timer due after n frames shows
 * up in frame n + 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scheduler/Scheduler.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 0.02f;

// Steps a scheduler frame by frame and records in which frame callbacks run.
class SchedulerTest : public ::testing::Test {
protected:
    // frame_ goes up before update(), so a callback sees the number of the frame it runs in. It is
    // not reset between calls, so expected frames count from the start of the test.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            scheduler_.update(kFrame);
        }
    }
    // The closure holds frames by reference, so the vector must live through the last runFrames
    // that can fire it.
    std::function<void(float)> recorder(std::vector<int>& frames) {
        return [this, &frames](float) { frames.push_back(frame_); };
    }

    Scheduler scheduler_;
    int frame_ = 0;
    // Used for its address alone, as a target key; its value plays no part.
    int target_ = 0;
    int other_ = 0;
};

struct IntervalCase {
    float interval;
    int frames;
    std::vector<int> expected;
};

// In the 0.25 s case, 13 frames after frame 1 give 0.26 s, so it fires in frame 14 and carries
// 0.01 s. Then 12 frames are enough (frame 26, nothing left), then 13 again (39), then 12 (51).
TEST_F(SchedulerTest, IntervalTimersFireOnFramesWithCarryOver) {
    const std::vector<IntervalCase> cases = {
        // Scheduled before frame 1, so frame 1 is time 0.
        {0.02f, 5, {2, 3, 4, 5}},       // interval equal to the frame: every frame
        {0.0f, 4, {2, 3, 4}},           // interval 0: every frame
        {0.01f, 4, {2, 3, 4}},          // shorter than a frame: still once per frame
        {0.2f, 31, {11, 21, 31}},
        {0.25f, 51, {14, 26, 39, 51}},  // remainder carries: 0.26, 0.50, 0.76, 1.00 s
        {1.0f, 101, {51, 101}},
        {11.0f, 1101, {551, 1101}},
    };
    for (const auto& c : cases) {
        // A fresh scheduler and counter for each case keep earlier timers out and make frame 1
        // time 0 again.
        Scheduler scheduler;
        std::vector<int> fired;
        int frame = 0;
        scheduler.schedule([&](float) { fired.push_back(frame); }, &target_, c.interval, false, "t");
        for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kFrame);
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval;
    }
}

TEST_F(SchedulerTest, RepeatCountsFiringsAfterTheFirstAndDelayComesFirst) {
    std::vector<int> fired;
    // The 1.0 s delay takes 50 frames, so the first firing is in frame 51; the two repeats follow
    // 10 frames apart. Running on to frame 100 shows that there is no fourth.
    scheduler_.schedule(recorder(fired), &target_, 0.2f, 2, 1.0f, false, "r");
    runFrames(100);
    EXPECT_EQ(fired, (std::vector<int>{51, 61, 71}));
    EXPECT_FALSE(scheduler_.isScheduled("r", &target_));
}

TEST_F(SchedulerTest, ScheduleOnce) {
    std::vector<int> later, next;
    // With repeat 0 the delay alone sets the moment: 0.5 s is 25 frames, hence frame 26. The
    // second timer has no delay and falls back to interval 0, hence frame 2.
    scheduler_.schedule(recorder(later), &target_, 0, 0, 0.5f, false, "later");
    scheduler_.schedule(recorder(next), &target_, 0, 0, 0, false, "next");
    EXPECT_TRUE(scheduler_.isScheduled("later", &target_));
    runFrames(40);
    EXPECT_EQ(later, (std::vector<int>{26}));
    EXPECT_EQ(next, (std::vector<int>{2}));
    EXPECT_FALSE(scheduler_.isScheduled("later", &target_));
}

TEST_F(SchedulerTest, CallbackGetsTimeSinceItsPreviousFiring) {
    std::vector<float> got;
    scheduler_.schedule([&](float dt) { got.push_back(dt); }, &target_, 0.25f, false, "t");
    // Frame 26 is the second firing, so exactly two values are expected; the ASSERT on the size
    // guards the indexing below.
    runFrames(26);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.26f, 1e-4);
    EXPECT_NEAR(got[1], 0.25f, 1e-4);  // 0.01 carried + 0.24
}

// The frame in progress is the inner timer's time 0. Had it been scheduled between frames 6 and 7,
// time 0 would be frame 7 and it would fire in frame 17.
TEST_F(SchedulerTest, TimerScheduledInsideAFrameCountsFromThatFrame) {
    std::vector<int> inner;
    scheduler_.schedule(
        [&](float) { scheduler_.schedule(recorder(inner), &other_, 0.2f, 0, 0, false, "inner"); },
        &target_, 0, 0, 0.1f, false, "outer");
    runFrames(30);
    EXPECT_EQ(inner, (std::vector<int>{16}));  // scheduled in frame 6, due 10 frames later
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimers) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    // The timer is scheduled first and the priorities are out of order, so the expected sequence
    // cannot come from scheduling order alone.
    scheduler_.schedule([&](float) { order.push_back("timer"); }, &a, 0, false, "t");
    scheduler_.scheduleUpdate(&a, 5, false, [&](float) { order.push_back("p5"); });
    scheduler_.scheduleUpdate(&b, 0, false, [&](float) { order.push_back("p0 first"); });
    scheduler_.scheduleUpdate(&c, -3, false, [&](float) { order.push_back("p-3"); });
    scheduler_.scheduleUpdate(&d, 0, false, [&](float) { order.push_back("p0 second"); });
    // Frame 1 is the timer's time 0 and runs just the updates; it is cleared so that frame 2 shows
    // both kinds.
    runFrames(1);
    order.clear();
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"p-3", "p0 first", "p0 second", "p5", "timer"}));
}

TEST_F(SchedulerTest, UpdateGetsScaledFrameTime) {
    float got = 0;
    scheduler_.scheduleUpdate(&target_, 0, false, [&](float dt) { got = dt; });
    scheduler_.setTimeScale(0.5f);
    runFrames(1);
    EXPECT_FLOAT_EQ(got, 0.01f);
}

// Frames 2 to 5 accumulate 0.08 s, the 20 paused frames add nothing, and frames 26 to 31 add the
// missing 0.12 s. Updates run in 5 + 6 frames.
TEST_F(SchedulerTest, PausedTargetSkipsAndAccumulatesNothing) {
    std::vector<int> fired;
    int updates = 0;
    scheduler_.schedule(recorder(fired), &target_, 0.2f, false, "t");
    scheduler_.scheduleUpdate(&target_, 0, false, [&](float) { ++updates; });
    runFrames(5);
    scheduler_.pauseTarget(&target_);
    EXPECT_TRUE(scheduler_.isTargetPaused(&target_));
    runFrames(20);
    scheduler_.resumeTarget(&target_);
    runFrames(6);
    EXPECT_EQ(fired, (std::vector<int>{31}));
    EXPECT_EQ(updates, 11);
}

TEST_F(SchedulerTest, PausedFlagAppliesToANewTarget) {
    int updates = 0;
    scheduler_.scheduleUpdate(&target_, 0, true, [&](float) { ++updates; });
    runFrames(3);
    EXPECT_EQ(updates, 0);
    scheduler_.resumeTarget(&target_);
    runFrames(3);
    EXPECT_EQ(updates, 3);
}

// Same sum as for pausing: 0.08 s before the freeze and 0.12 s in frames 56 to 61.
TEST_F(SchedulerTest, TimeScaleZeroFreezesUpdatesAndTimers) {
    std::vector<int> fired;
    int updates = 0;
    scheduler_.schedule(recorder(fired), &target_, 0.2f, false, "t");
    scheduler_.scheduleUpdate(&target_, 0, false, [&](float) { ++updates; });
    runFrames(5);
    scheduler_.setTimeScale(0);
    EXPECT_EQ(scheduler_.getTimeScale(), 0.0f);
    runFrames(50);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(fired.empty());
    scheduler_.setTimeScale(1);
    runFrames(6);
    EXPECT_EQ(fired, (std::vector<int>{61}));
    EXPECT_EQ(updates, 11);
}

TEST_F(SchedulerTest, UnscheduleFromInsideCallbacks) {
    int selfCount = 0, victimCount = 0, updates = 0;
    auto payload = std::make_shared<std::string>("still alive");
    scheduler_.schedule(
        [&, payload](float) {
            ++selfCount;
            scheduler_.unschedule("self", &target_);
            scheduler_.unscheduleAllForTarget(&other_);
            EXPECT_EQ(*payload, "still alive");  // the closure outlives its unscheduling
        },
        &target_, 0, false, "self");
    scheduler_.schedule([&](float) { ++victimCount; }, &other_, 0, false, "victim");
    scheduler_.scheduleUpdate(&other_, 0, false, [&](float) { ++updates; });
    // Drops the test's own reference, so the string now lives through the scheduled closure alone
    // and reading it after unschedule proves that the closure still exists.
    payload.reset();
    runFrames(5);
    EXPECT_EQ(selfCount, 1);
    EXPECT_EQ(victimCount, 0);  // removed earlier in the same frame
    EXPECT_EQ(updates, 2);      // updates ran before the timers in frame 2
    EXPECT_FALSE(scheduler_.isScheduled("self", &target_));
    EXPECT_FALSE(scheduler_.isUpdateScheduled(&other_));
}

// Each firing schedules the key anew from within itself, with its 5 frame delay counted from the
// firing frame: 6, 11, 16. The size check ends the chain after the third.
TEST_F(SchedulerTest, OneShotMayRearmItsOwnKey) {
    std::vector<int> fired;
    std::function<void(float)> arm = [&](float) {
        fired.push_back(frame_);
        if (fired.size() < 3) scheduler_.schedule(arm, &target_, 0, 0, 0.1f, false, "again");
    };
    scheduler_.schedule(arm, &target_, 0, 0, 0.1f, false, "again");
    runFrames(30);
    EXPECT_EQ(fired, (std::vector<int>{6, 11, 16}));
}

// The arming timer fires in frame 2, after that frame's updates, so even priority -10 has to wait
// until frame 3.
TEST_F(SchedulerTest, UpdateScheduledInsideAFrameStartsNextFrame) {
    std::vector<int> frames;
    scheduler_.schedule(
        [&](float) { scheduler_.scheduleUpdate(&other_, -10, false, recorder(frames)); }, &target_, 0, 0, 0,
        false, "arm");
    runFrames(4);
    EXPECT_EQ(frames, (std::vector<int>{3, 4}));
}

// By frame 5 the timer holds 0.08 s. That is kept, so the new 0.1 s interval is reached in frame 6
// and then every 5 frames, still with the first callback.
TEST_F(SchedulerTest, ReschedulingAKeyOnlyChangesItsInterval) {
    std::vector<int> fired;
    scheduler_.schedule(recorder(fired), &target_, 0.2f, false, "t");
    runFrames(5);
    scheduler_.schedule([](float) { FAIL() << "replaced callback ran"; }, &target_, 0.1f, false, "t");
    runFrames(16);
    EXPECT_EQ(fired, (std::vector<int>{6, 11, 16, 21}));
}

TEST_F(SchedulerTest, UnscheduleUpdateKeepsTimersAndTargetState) {
    int updates = 0;
    std::vector<int> fired;
    scheduler_.scheduleUpdate(&target_, 0, false, [&](float) { ++updates; });
    scheduler_.schedule(recorder(fired), &target_, 0.04f, false, "t");
    runFrames(2);
    scheduler_.unscheduleUpdate(&target_);
    runFrames(3);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(fired, (std::vector<int>{3, 5}));
    scheduler_.unscheduleAll();
    EXPECT_FALSE(scheduler_.isScheduled("t", &target_));
}

}  // namespace
