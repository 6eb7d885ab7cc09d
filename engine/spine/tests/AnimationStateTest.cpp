/*
 * Drives an AnimationState by hand with small time steps and checks which entry is current, how
 * long it has played and what the listeners were told. The fixture parses the shared skeleton
 * text, and its listeners write each notice as a line of text into one list, so a test can compare
 * both the content and the order of the calls. Expected times follow from the fixture's durations:
 * "die" 0.8 s, "idle" 1 s and "walk" 0.5 s. Steps mostly stop a little before or after a boundary,
 * so float rounding cannot decide the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "SkeletonFixture.h"
#include "spine/SkeletonJson.h"

using namespace engine;

namespace {

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        data = SkeletonJson::parse(kSkeletonJson, 1, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use data
        // without checking it.
        ASSERT_TRUE(data) << error;
        state.setStartListener([this](TrackEntry* e) { notices.push_back("start " + e->getAnimationName()); });
        state.setEndListener([this](TrackEntry* e) { notices.push_back("end " + e->getAnimationName()); });
        state.setCompleteListener([this](TrackEntry* e) { notices.push_back("complete " + e->getAnimationName()); });
        state.setEventListener([this](TrackEntry*, const SpineEvent& e) {
            // The fixture's "walk" key gives only a time and a name, so the 7 and "left" seen in
            // the notices come from the skeleton's event defaults.
            notices.push_back("event " + e.name + " " + std::to_string(e.intValue) + " " + e.stringValue);
        });
    }

    // Dereferences the lookup unchecked, so the name must be one the fixture defines.
    const SpineAnimation& anim(const char* name) { return *data->findAnimation(name); }
    std::string current(int track = 0) {
        TrackEntry* entry = state.getCurrent(track);
        return entry ? entry->getAnimationName() : "none";
    }
    void step(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) state.update(seconds);
    }

    std::shared_ptr<SkeletonData> data;
    AnimationState state;
    std::vector<std::string> notices;
};

}  // namespace

// A delay of 0 is replaced by the previous duration, 0.8. The updates reach 0.79, still "die",
// then 0.81, which leaves "idle" 0.01 s in: the overshoot is carried over and not lost.
TEST_F(AnimationStateTest, ZeroDelayQueuesAfterANonLoopingEntryEnds) {
    state.setAnimation(0, anim("die"), false);
    TrackEntry* idle = state.addAnimation(0, anim("idle"), true, 0);
    EXPECT_FLOAT_EQ(idle->getDelay(), 0.8f);
    state.update(0.5f);
    state.update(0.29f);
    EXPECT_EQ(current(), "die");
    state.update(0.02f);
    EXPECT_EQ(current(), "idle");
    EXPECT_NEAR(state.getCurrent(0)->getTrackTime(), 0.01f, 1e-5);
    EXPECT_EQ(notices, (std::vector<std::string>{"start die", "complete die", "end die", "start idle"}));
}

// The 0.3 counts from the start of "walk", not from the call at 0.1 s. At 0.25 s "walk" still
// plays; at 0.35 s "idle" is 0.05 s in.
TEST_F(AnimationStateTest, PositiveDelayCountsFromThePreviousEntrysStart) {
    state.setAnimation(0, anim("walk"), true);
    state.update(0.1f);
    state.addAnimation(0, anim("idle"), false, 0.3f);
    state.update(0.15f);
    EXPECT_EQ(current(), "walk");
    state.update(0.1f);
    EXPECT_EQ(current(), "idle");
    EXPECT_NEAR(state.getCurrent(0)->getTrackTime(), 0.05f, 1e-5);
}

// At 0.7 s the 0.5 s loop is in its second round, which ends at 1.0, so that becomes the delay.
// The checks fall at 0.95 and 1.05.
TEST_F(AnimationStateTest, ZeroDelayAfterALoopWaitsForTheLoopBeingPlayed) {
    state.setAnimation(0, anim("walk"), true);
    state.update(0.7f);
    TrackEntry* idle = state.addAnimation(0, anim("idle"), true, 0);
    EXPECT_FLOAT_EQ(idle->getDelay(), 1.0f);
    state.update(0.25f);
    EXPECT_EQ(current(), "walk");
    state.update(0.1f);
    EXPECT_EQ(current(), "idle");
}

// "idle" starts at 0.8 and lasts 1 s, so "walk" is due at 1.8. The delay of -1 acts like 0 here
// and does not pull the start forward: at 1.7 s "idle" still plays, at 1.9 s "walk" does.
TEST_F(AnimationStateTest, QueueAfterAQueuedEntryUsesItsDuration) {
    state.setAnimation(0, anim("die"), false);
    state.addAnimation(0, anim("idle"), false, 0);
    state.addAnimation(0, anim("walk"), true, -1);
    step(0.1f, 17);  // 1.7 s
    EXPECT_EQ(current(), "idle");
    step(0.1f, 2);
    EXPECT_EQ(current(), "walk");
}

// After 2 s the pose time stays at the 1 s end, and the later updates must not report completion
// again.
TEST_F(AnimationStateTest, NonLoopingEntryHoldsItsEndUntilReplaced) {
    state.setAnimation(0, anim("idle"), false);
    step(0.5f, 4);
    TrackEntry* entry = state.getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_FLOAT_EQ(entry->getAnimationTime(), 1.0f);
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "complete idle"), 1);
}

TEST_F(AnimationStateTest, LoopsReportCompletionAndEventsEachTime) {
    state.setAnimation(0, anim("walk"), true);
    // Eighths of a second add up exactly in binary, so the eight steps end at 1.0, precisely two
    // loops of 0.5 s.
    step(0.125f, 8);
    std::vector<std::string> expected = {"start walk",  "event step 7 left", "complete walk",
                                         "event step 7 left", "complete walk"};
    EXPECT_EQ(notices, expected);

    notices.clear();
    state.update(1.0f);  // two more loops in one step
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "event step 7 left"), 2);
    // Events are reported for each loop that a step crosses, but completion only once for the
    // whole update.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "complete walk"), 1);
}

// The entry is current at once but starts at -0.5 s. After 0.4 s it is still waiting at -0.1 and
// leaves the arm alone; after 0.6 s more it is at 0.5, halfway to a lift of 10 and a turn of 90.
TEST_F(AnimationStateTest, AddToEmptyTrackWaitsItsDelayBeforePosing) {
    Skeleton skeleton(data);
    state.addAnimation(0, anim("idle"), false, 0.5f);
    EXPECT_EQ(current(), "idle");
    state.update(0.4f);
    state.apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->pose().y, 0);
    state.update(0.6f);  // 0.5 s into the animation
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("arm")->pose().y, 5, 1e-4);
    EXPECT_NEAR(skeleton.findBone("arm")->pose().rotation, 45, 1e-3);
}

TEST_F(AnimationStateTest, ClearingEndsTheCurrentEntryAndDropsTheQueue) {
    state.setAnimation(0, anim("die"), false);
    state.addAnimation(0, anim("idle"), true, 0);
    state.setAnimation(1, anim("walk"), true);
    state.clearTrack(0);
    EXPECT_EQ(current(0), "none");
    EXPECT_EQ(current(1), "walk");
    // "walk" passes its event at 0.25, 0.75, 1.25 and 1.75 s in this one update, hence four events
    // and one completion. The dropped "idle" must not start meanwhile.
    state.update(2);
    EXPECT_EQ(current(0), "none");
    state.clearTracks();
    EXPECT_EQ(current(1), "none");
    EXPECT_EQ(notices, (std::vector<std::string>{"start die", "start walk", "end die", "event step 7 left",
                                                 "event step 7 left", "event step 7 left", "event step 7 left",
                                                 "complete walk", "end walk"}));
    EXPECT_EQ(state.getCurrent(7), nullptr);
    EXPECT_EQ(state.setAnimation(-1, anim("die"), false), nullptr);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsUpEveryTrack) {
    state.setTimeScale(3);
    state.setAnimation(0, anim("idle"), true);
    state.update(0.1f);
    EXPECT_NEAR(state.getCurrent(0)->getTrackTime(), 0.3f, 1e-5);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateTheyReportOn) {
    // This replaces the recording listener, so no "complete die" is expected. The callback ends
    // the very entry being reported while update is still running, and update has to cope with
    // that.
    state.setCompleteListener([this](TrackEntry* e) {
        if (e->getAnimationName() == "die") state.setAnimation(0, anim("walk"), true);
    });
    state.setAnimation(0, anim("die"), false);
    state.update(1);
    EXPECT_EQ(current(), "walk");
    EXPECT_EQ(notices, (std::vector<std::string>{"start die", "end die", "start walk"}));
}
