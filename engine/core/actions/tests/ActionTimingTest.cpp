/*
 * Pins actions to exact frames: values at the start, middle and end of timed actions, easing curve
 * values, shortest turns, and the frames in which loops, sequences and spawns fire their calls.
 * Tables hold a factory, a reader and the expected numbers, and a loop runs each row on a new
 * node. At 0.02 s per frame, an action of 0.2 s started between frames is at time 0 in the next
 * frame and ends ten frames later.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "core/actions/PercentageTarget.h"

namespace engine {
namespace {

// A node showing a percentage, as a progress timer does.
class Gauge : public Node, public PercentageTarget {
public:
    ENGINE_CREATE_FUNC(Gauge)
    float getPercentage() const override { return percentage_; }
    void setPercentage(float percentage) override { percentage_ = percentage; }

private:
    // The start value for the "progress to" row: from 40 to 100 passes 70 halfway.
    float percentage_ = 40;
};

struct TimingCase {
    const char* what;
    // A factory and not a ready action, so that each action is created just before it is run on
    // its own node.
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    float atStart, halfway, atEnd;  // frames 0, 5 and 10 of a 0.2 s action
};

class ActionTiming : public ActionFixture {};

TEST_F(ActionTiming, IntervalActionsAtChosenFrames) {
    const auto x = [](Node* n) { return n->getPositionX(); };
    const auto y = [](Node* n) { return n->getPositionY(); };
    // The cast needs a Gauge; the loop below creates its nodes as Gauge, so the result is not
    // null.
    const auto percentage = [](Node* n) { return dynamic_cast<Gauge*>(n)->getPercentage(); };
    // Halfway values follow from t = 0.5. Fade out gives 127.5, rounded to 128. The jump is at its
    // peak, 20 + 30. The Bezier y is (20 + 3 * 120 + 3 * 120 + 20) / 8 = 95. Ease in squares t, so
    // x = 10 + 25; ease out takes the square root, so x = 10 + 70.71; elastic out gives 0.96875,
    // so x = 106.875.
    const std::vector<TimingCase> cases = {
        {"move to", [] { return MoveTo::create(0.2f, Vec2(110, 0)); }, x, 10, 60, 110},
        {"move by", [] { return MoveBy::create(0.2f, Vec2(0, -40)); }, y, 20, 0, -20},
        {"scale to", [] { return ScaleTo::create(0.2f, 3); }, [](Node* n) { return n->getScaleX(); }, 1, 2, 3},
        {"scale by x/y", [] { return ScaleBy::create(0.2f, 2, 4); }, [](Node* n) { return n->getScaleY(); }, 1, 2.5f, 4},
        {"rotate by", [] { return RotateBy::create(0.2f, -90); }, [](Node* n) { return n->getRotation(); }, 0, -45, -90},
        {"fade out", [] { return FadeOut::create(0.2f); }, [](Node* n) { return float(n->getOpacity()); }, 255, 128, 0},
        {"fade to", [] { return FadeTo::create(0.2f, 55); }, [](Node* n) { return float(n->getOpacity()); }, 255, 155, 55},
        {"tint to", [] { return TintTo::create(0.2f, 55, 0, 255); }, [](Node* n) { return float(n->getColor().r); }, 255, 155, 55},
        {"jump by", [] { return JumpBy::create(0.2f, Vec2(100, 0), 30, 1); }, y, 20, 50, 20},
        {"bezier to", [] { return BezierTo::create(0.2f, {Vec2(10, 120), Vec2(110, 120), Vec2(110, 20)}); }, y, 20, 95, 20},
        {"progress from-to", [] { return ProgressFromTo::create(0.2f, 20, 80); }, percentage, 20, 50, 80},
        {"progress to", [] { return ProgressTo::create(0.2f, 100); }, percentage, 40, 70, 100},
        {"ease in rate 2", [] { return EaseIn::create(MoveBy::create(0.2f, Vec2(100, 0)), 2); }, x, 10, 35, 110},
        {"ease out rate 2", [] { return EaseOut::create(MoveBy::create(0.2f, Vec2(100, 0)), 2); }, x, 10, 80.710678f, 110},
        {"elastic out 0.5", [] { return EaseElasticOut::create(MoveTo::create(0.2f, Vec2(110, 0)), 0.5f); }, x, 10, 106.875f, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gauge* node = Gauge::create();
        // The x and y expectations in the table count from this position, for example 10 + 100 =
        // 110 for the eased moves.
        node->setPosition(10, 20);
        scene_->addChild(node);
        // Rows run one after another on the same frame counter, so frames are counted from the one
        // after the current frame.
        const int start = now() + 1;
        node->runAction(c.make());
        stepTo(start);
        EXPECT_NEAR(c.read(node), c.atStart, 1e-3);
        stepTo(start + 5);
        EXPECT_NEAR(c.read(node), c.halfway, 1e-3);
        stepTo(start + 9);
        // Still running one frame before the end, so an action that finishes early is caught as
        // well as one that finishes late.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        stepTo(start + 10);
        // Compared more strictly than the points before it: the last update has to land on the end
        // value, not merely near it.
        EXPECT_FLOAT_EQ(c.read(node), c.atEnd);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        node->removeFromParent();
    }
}

struct CurveCase {
    const char* what;
    std::function<float(float)> curve;
    float t, expected;
};

TEST(Easing, CurveValues) {
    using namespace easing;
    // Several rows mirror each other through in(t) = 1 - out(1 - t): elastic with 0.5 gives
    // 0.03125 and 0.96875, bounce gives 0.234375 and 0.765625, back gives -0.0877 and 1.0877.
    // In-out with rate 2 at 0.25 is half of 0.5 squared, 0.125, and at 0.75 it is 1 - 0.125.
    // Values outside 0 to 1 are intended for elastic and back curves.
    const std::vector<CurveCase> cases = {
        {"elastic out 0.5", [](float t) { return elasticOut(t, 0.5f); }, 0.5f, 0.96875f},
        {"elastic out 0.6", [](float t) { return elasticOut(t, 0.6f); }, 0.25f, 1.1530931f},
        {"elastic in-out 0.6", [](float t) { return elasticInOut(t, 0.6f); }, 0.25f, 0.0078125f},
        {"elastic in 0.5", [](float t) { return elasticIn(t, 0.5f); }, 0.5f, 0.03125f},
        {"in-out rate 2, first half", [](float t) { return easeInOut(t, 2); }, 0.25f, 0.125f},
        {"in-out rate 2, second half", [](float t) { return easeInOut(t, 2); }, 0.75f, 0.875f},
        {"sine in", sineIn, 0.5f, 0.29289322f},
        {"sine out", sineOut, 0.5f, 0.70710678f},
        {"sine in-out", sineInOut, 0.25f, 0.14644661f},
        {"back in", backIn, 0.5f, -0.0876975f},
        {"back out", backOut, 0.5f, 1.0876975f},
        {"bounce out", bounceOut, 0.5f, 0.765625f},
        {"bounce in", bounceIn, 0.5f, 0.234375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5);
        // Whatever a curve does in between, it must begin at 0 and end at 1, or an eased action
        // would jump at its start or miss its destination.
        EXPECT_NEAR(c.curve(0), 0, 1e-6);
        EXPECT_NEAR(c.curve(1), 1, 1e-6);
    }
}

struct TurnCase {
    float start, destination;
    // startMod is the start angle brought within one full turn with its sign kept; difference is
    // the signed turn added to it.
    float startMod, difference;
};

TEST_F(ActionTiming, RotateToTakesTheShortestWay) {
    // The difference is the destination minus the reduced start, moved by 360 when it exceeds half
    // a turn either way. From 90 to -180 that is -270, which becomes 90. From 400 to -400 the
    // start becomes 40, and -440 becomes -80. From 180 to 360 it is exactly 180 and stays.
    const std::vector<TurnCase> cases = {
        {0, 90, 0, 90},
        {0, 270, 0, -90},
        {350, 10, 350, 20},    // ends at 370, i.e. 10
        {10, 350, 10, -20},    // ends at -10, i.e. 350
        {-370, 0, -10, 10},    // the start keeps its sign under mod
        {720, 180, 0, 180},
        {0, 180, 0, 180},      // exactly half a turn is not folded
        {0, -180, 0, -180},
        {180, 360, 180, 180},  // "to 180, then to 360, forever" keeps turning clockwise
        {90, -180, 90, 90},
        {400, -400, 40, -80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.destination);
        // The calculation is checked alone first, then through a running action, so a failure
        // shows whether the arithmetic or the action is wrong.
        const RotateTo::Turn turn = RotateTo::shortestTurn(c.start, c.destination);
        EXPECT_FLOAT_EQ(turn.start, c.startMod);
        EXPECT_FLOAT_EQ(turn.difference, c.difference);

        Node* node = addNode();
        node->setRotation(c.start);
        const int start = now() + 1;
        node->runAction(RotateTo::create(0.2f, c.destination));
        stepTo(start + 5);
        EXPECT_NEAR(node->getRotation(), c.startMod + c.difference / 2, 1e-3);
        stepTo(start + 10);
        // The end angle is not brought back into 0 to 360: turning from 350 to 10 leaves the node
        // at 370.
        EXPECT_NEAR(node->getRotation(), c.startMod + c.difference, 1e-3);
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, RepeatForeverPollRunsOncePerFrame) {
    Node* node = addNode();
    std::vector<int> polls;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f / 60), CallFunc::create([&] { polls.push_back(now()); }))));
    // 300 frames are 6 s, in which 360 delays of 1/60 s would fit. A delay shorter than a frame
    // must not make the loop catch up with two calls in one frame.
    stepTo(300);
    ASSERT_EQ(polls.size(), 300u);  // not 360: one poll per 0.02 s frame
    for (size_t i = 0; i < polls.size(); ++i) ASSERT_EQ(polls[i], static_cast<int>(i) + 1);
}

TEST_F(ActionTiming, RepeatForeverCarriesTheRemainderIntoTheNextCycle) {
    Node* node = addNode();
    std::vector<int> calls;
    // 0.25 s is 12.5 frames. The first call comes in frame 13 at 0.26 s, and the 0.01 s left over
    // counts towards the next cycle, which then ends at 0.50 s in frame 25.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back(now()); }))));
    stepTo(100);
    // 0.26, 0.50, 0.76, 1.00 s ...: no drift from rounding each cycle up to a frame.
    EXPECT_EQ(calls, (std::vector<int>{13, 25, 38, 50, 63, 75, 88, 100}));
}

TEST_F(ActionTiming, RepeatForeverShowHideAlternatesEveryFifthOfASecond) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(0.2f), Hide::create(),
                                                           DelayTime::create(0.2f))));
    // Hidden before the first step, so the V recorded for frame 0 can only come from the Show at
    // the head of the sequence.
    node->setVisible(false);
    std::string seen;
    for (int k = 0; k <= 40; ++k) {
        stepTo(k);
        // Samples the frames around each change: visibility flips in frames 10, 20, 30 and 40, and
        // the frame just before each flip must still show the old state.
        if (k % 5 == 4 || k % 10 == 0) seen += node->isVisible() ? 'V' : '-';
    }
    // frames 0, 4, 9, 10, 14, 19, 20, 24, 29, 30, 34, 39, 40
    EXPECT_EQ(seen, "VVV---VVV---V");
}

TEST_F(ActionTiming, SequenceFiresInstantActionsAtItsBoundaries) {
    Node* node = addNode();
    std::vector<std::pair<std::string, int>> log;
    // The name is captured by value because it is a parameter of mark, which has returned by the
    // time the callback runs. The log outlives the actions and is captured by reference.
    auto mark = [&](const char* name) { return CallFunc::create([&, name] { log.emplace_back(name, now()); }); };
    node->runAction(Sequence::create(mark("start"), DelayTime::create(0.1f), mark("middle"),
                                     MoveBy::create(0.1f, Vec2(50, 0)), mark("end"), nullptr));
    stepTo(9);
    // The closing call needs no time of its own, yet the sequence must stay alive until frame 10
    // to fire it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    stepTo(10);
    const std::vector<std::pair<std::string, int>> expected = {{"start", 0}, {"middle", 5}, {"end", 10}};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTiming, ActionStartedByAnotherActionCountsFromThatFrame) {
    Node* later = addNode();  // gets its action after `first` has been stepped in the frame
    Node* first = addNode();
    later->runAction(DelayTime::create(10));  // stepped before `first` in every frame
    std::vector<std::pair<std::string, int>> log;
    first->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        later->runAction(Sequence::create(CallFunc::create([&] { log.emplace_back("x", now()); }),
                                          DelayTime::create(0.1f),
                                          CallFunc::create([&] { log.emplace_back("y", now()); })));
    })));
    // When the call fires in frame 5, the other node has already been stepped. Its new sequence
    // must still count frame 5 as time 0: x is logged there and y five frames later.
    stepTo(20);
    const std::vector<std::pair<std::string, int>> expected = {{"x", 5}, {"y", 10}};
    EXPECT_EQ(log, expected);
}

TEST_F(ActionTiming, SpawnAndRepeatEndEachPartOnItsFrame) {
    Node* node = addNode();
    std::vector<int> calls;
    auto call = CallFunc::create([&] { calls.push_back(now()); });
    // The repeat takes 3 * 0.1 s, longer than the move, so it sets the spawn's length. The move
    // ends in frame 5 while the repeat goes on to frame 15.
    node->runAction(Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)),
                                  Repeat::create(Sequence::create(call, DelayTime::create(0.1f)), 3)));
    stepTo(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    stepTo(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    stepTo(15);
    // Each round calls first and then waits, so the calls come at 0, 5 and 10; frame 15 ends the
    // last wait without a fourth call.
    EXPECT_EQ(calls, (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTiming, BlinkTogglesPerSliceAndRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(0.2f, 2));  // slices of 0.1 s: hidden, then visible
    std::string seen;
    for (int k : {0, 2, 3, 5, 7, 8, 10}) {
        stepTo(k);
        seen += node->isVisible() ? 'V' : '-';
    }
    // A slice is five frames and is hidden for its first 0.05 s: frames 0 to 2 are hidden, 3 and 4
    // visible, 5 to 7 hidden, 8 and 9 visible. Frame 10 ends the action with the node visible.
    EXPECT_EQ(seen, "--V--VV");
}

}  // namespace
}  // namespace engine
