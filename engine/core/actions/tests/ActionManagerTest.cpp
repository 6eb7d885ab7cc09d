/*
 * Checks the bookkeeping around running actions: time scaling, pausing off stage, ownership of the
 * target, lookup by tag, and changes made from inside callbacks. Most tests put a node on the
 * fixture's scene, start actions between frames and step to the frame where something is due.
 * Tests about lifetime use a node that counts destructions, because the moment the last reference
 * goes is what they verify.
 */
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "base/AutoreleasePool.h"
#include "core/scheduler/Scheduler.h"

namespace engine {
namespace {

// Counts destructions so tests can see when the manager lets a node go.
class Probe : public Node {
public:
    ENGINE_CREATE_FUNC(Probe)
    static int destroyed;

protected:
    ~Probe() override { ++destroyed; }
};
int Probe::destroyed = 0;

class ActionManagement : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // The counter is static and so outlives a single test; without the reset, the expected
        // counts would depend on which tests ran before.
        Probe::destroyed = 0;
    }
};

TEST_F(ActionManagement, TimeScaleZeroFreezesActionsAndOneResumesThem) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    stepTo(5);
    director()->getScheduler()->setTimeScale(0);
    // Started while time is frozen, so this call has to wait although it needs no time of its own.
    node->runAction(CallFunc::create([&] { ++calls; }));
    stepTo(50);
    // Frame 5 is 0.1 s, half of the move, and the 45 frozen frames after it add nothing.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(calls, 0);  // frozen: not even instant actions run
    director()->getScheduler()->setTimeScale(1);
    stepTo(51);
    EXPECT_EQ(calls, 1);
    // One unfrozen frame adds 0.02 / 0.2 of 100, so x goes from 50 to 60; the time spent frozen is
    // not made up.
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionManagement, HalfTimeScaleDoublesTheFrames) {
    Node* node = addNode();
    director()->getScheduler()->setTimeScale(0.5f);
    node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    // Each frame now advances the action by 0.01 s, so a move of 0.2 s needs 20 frames and is
    // still running in frame 19.
    stepTo(19);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    stepTo(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagement, ActionsRunOnHiddenNodes) {
    Node* node = addNode();
    node->setVisible(false);
    node->runAction(MoveTo::create(0.1f, Vec2(30, 40)));
    stepTo(5);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

TEST_F(ActionManagement, NodeOffStageWaitsUntilItEnters) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    stepTo(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene_->addChild(node);
    // The action's time 0 is the first frame after the node enters, not the frame in which
    // runAction was called. Four frames later 0.08 s have passed, which gives x = 8.
    const int start = now() + 1;
    stepTo(start + 4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
    stepTo(start + 5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionManagement, RemovingTheTargetInsideItsOwnCallIsSafe) {
    Probe* probe = Probe::create();
    scene_->addChild(probe);
    bool ranAfterRemoval = false;
    probe->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        probe->removeFromParent();  // cleanup: stops this very sequence
        probe->setPosition(5, 5);   // still alive while the callback runs
        EXPECT_EQ(probe->getNumberOfRunningActions(), 0);
    }),
                                      CallFunc::create([&] { ranAfterRemoval = true; })));
    stepTo(5);
    // The second call follows without a delay and would be due in the same frame, so the sequence
    // must notice between its parts that it was stopped.
    EXPECT_FALSE(ranAfterRemoval);
    EXPECT_EQ(Probe::destroyed, 1);  // gone once the frame's pool drained
}

TEST_F(ActionManagement, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    Probe* probe = Probe::create();
    scene_->addChild(probe);
    bool ranAfter = false;
    // The delay ends in frame 2, where the removal runs first; stopping the node's actions then
    // keeps the following call from running in that same frame.
    probe->runAction(
        Sequence::create(DelayTime::create(0.04f), RemoveSelf::create(), CallFunc::create([&] { ranAfter = true; })));
    stepTo(2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ActionManagement, ManagerKeepsADetachedNodeAliveUntilItsActionEnds) {
    Probe* probe = Probe::create();
    scene_->addChild(probe);
    probe->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    probe->removeFromParentAndCleanup(false);  // off stage but its action is still held
    // An off-stage node's actions wait, as an earlier test shows, so they are resumed by hand to
    // let the move go on without a parent.
    director()->getActionManager()->resumeTarget(probe);
    stepTo(4);
    EXPECT_EQ(Probe::destroyed, 0);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 8);
    // The move ends in frame 5 and the manager lets go of its target, which held the last
    // reference, so the node is destroyed within that frame.
    stepTo(5);
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ActionManagement, StoppingAnotherTargetsActionsInsideACallback) {
    Node* first = addNode();
    Node* second = addNode();
    int secondSteps = 0;
    // This node gets its action first and is stepped first. Its call in frame 5 therefore removes
    // the other node's loop before that loop is reached in the same frame.
    first->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { second->stopAllActions(); })));
    second->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.02f), CallFunc::create([&] {
        ++secondSteps;
    }))));
    stepTo(10);
    EXPECT_EQ(secondSteps, 4);  // frames 1..4; removed in frame 5 before its step
    EXPECT_EQ(second->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagement, CallbackReplacingItsNodesActionsByTag) {
    Node* node = addNode();
    std::vector<int> pulses;
    Action* pulse = RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { pulses.push_back(now()); })));
    pulse->setTag(7);
    node->runAction(pulse);
    // Both actions are due in frame 10, and the pulse was added earlier, so it records 10 before
    // this call stops it. The callback removes one action and adds another on the very node whose
    // actions are being stepped.
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
        node->stopActionByTag(7);
        Action* next = MoveBy::create(0.1f, Vec2(10, 0));
        next->setTag(8);
        node->runAction(next);
    })));
    stepTo(10);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    ASSERT_NE(node->getActionByTag(8), nullptr);
    stepTo(30);
    EXPECT_EQ(pulses, (std::vector<int>{5, 10}));  // the pulse ran before the replacing call in frame 10
    // The replacement lasts five frames from frame 10, so it is long finished by frame 30.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagement, TagsCountsAndStopAll) {
    Node* node = addNode();
    // Two actions share tag 2 to tell the two stop calls apart: stopActionByTag takes one of them
    // (4 to 3), stopAllActionsByTag takes the other (3 to 2). The actions tagged 1 and INVALID_TAG
    // remain until stopAllActions.
    for (int tag : {1, 2, 2, Action::INVALID_TAG}) {
        Action* action = DelayTime::create(1);
        action->setTag(tag);
        node->runAction(action);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 4);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 4u);
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_NE(node->getActionByTag(1), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagement, RunningTheSameActionTwiceIsRefused) {
    LogCapture logs;
    Node* node = addNode();
    Action* move = MoveBy::create(0.1f, Vec2(10, 0));
    node->runAction(move);
    // The refusal must leave the first run untouched: it still finishes in frame 5 at x = 10,
    // neither restarted nor moved twice.
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(logs.contains("already running"));
    stepTo(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionManagement, SchedulerAndActionsShareTheFrameClock) {
    // A 0.2 s timer and a 0.2 s delay started in the same frame fire in the same frame.
    Node* node = addNode();
    // -1 is never the index of a frame run here, so a callback that does not fire cannot look like
    // a match.
    int timerFrame = -1, actionFrame = -1;
    node->scheduleOnce([&](float) { timerFrame = now(); }, 0.2f, "once");
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { actionFrame = now(); })));
    stepTo(20);
    EXPECT_EQ(timerFrame, 10);
    EXPECT_EQ(actionFrame, 10);
}

}  // namespace
}  // namespace engine
