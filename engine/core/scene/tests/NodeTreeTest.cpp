/*
 * Exercises the node tree: child order, lookup, refused additions, cascading of opacity and
 * colour, and what entering or leaving the stage does to schedules, actions and hooks. The fixture
 * puts a scene on stage, and tests that need a live node add it to that scene and turn the
 * director's main loop by hand. Results are read from counters, captured log lines or vectors of
 * strings that the callbacks append to. Several tests depend on who owns a node at a given moment,
 * so their retain and release calls must stay paired around removal and re-adding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

// A scene on stage, and the director reset afterwards.
class NodeTree : public ::testing::Test {
protected:
    // The loop turn puts the scene on stage before the test body starts: the hook test expects a
    // child to be running straight after addChild, with no further turn.
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    static Node* named(const std::string& name, int tag = Node::INVALID_TAG) {
        Node* node = Node::create();
        node->setName(name);
        node->setTag(tag);
        return node;
    }
    // Joins the children's names in stored order, so one-letter names make the whole order
    // readable as a single string.
    static std::string order(const Node* parent) {
        std::string names;
        for (const Node* child : parent->getChildren()) names += child->getName();
        return names;
    }

    Scene* scene = nullptr;
};

TEST_F(NodeTree, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 5);
    parent->addChild(named("e"), -1);
    EXPECT_EQ("beacd", order(parent));

    // A z change counts as a new arrival: "a" now goes after "c".
    parent->getChildByName("a")->setLocalZOrder(1);
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ("becad", order(parent));
    // Moving "d" to -2 puts it ahead of the two at -1, and the others keep their places: d, b e, c
    // a.
    parent->reorderChild(parent->getChildByName("d"), -2);
    EXPECT_EQ("dbeca", order(parent));
}

TEST_F(NodeTree, LookupByTagNameAndDeepName) {
    Node* root = named("root");
    Node* arm = named("arm", 7);
    Node* rope = named("rope", 7);
    Node* claw = named("clawAxis");
    root->addChild(arm);
    root->addChild(named("other"));
    arm->addChild(rope);
    rope->addChild(claw);

    EXPECT_EQ(arm, root->getChildByTag(7));
    // The plain lookups see direct children only; "rope" is a grandchild, so it takes the
    // recursive search to find it.
    EXPECT_EQ(nullptr, root->getChildByName("rope"));
    EXPECT_EQ(rope, root->findChildByNameRecursive("rope"));
    EXPECT_EQ(claw, root->findChildByNameRecursive("clawAxis"));
    // The recursive search covers descendants, not the node it starts from.
    EXPECT_EQ(nullptr, root->findChildByNameRecursive("root"));

    LogCapture log;
    root->removeChildByName("missing");
    EXPECT_EQ(1u, log.lines().size());
    // Takes "arm" out with its whole subtree, so "clawAxis" can no longer be reached from the
    // root.
    root->removeChildByTag(7);
    EXPECT_EQ(nullptr, root->findChildByNameRecursive("clawAxis"));
}

TEST_F(NodeTree, AddingAChildThatHasAParentOrIsAnAncestorIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    LogCapture log;
    Node* other = Node::create();
    // Three refusals follow: "b" already has a parent, "a" is the parent of "b", and "b" cannot
    // hold itself. Each logs one line and leaves the tree as it was.
    other->addChild(b);
    b->addChild(a);
    b->addChild(b);
    EXPECT_EQ(a, b->getParent());
    EXPECT_EQ(0u, b->getChildrenCount());
    EXPECT_EQ(3u, log.lines().size());
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(128, child->getDisplayedOpacity());
    EXPECT_EQ(Color3B::WHITE, child->getDisplayedColor());

    // Enabling the cascade updates existing children at once: 128 x 128 / 255 is about 64. The
    // child's own opacity stays 128, which is what lets the value return when the cascade is
    // switched off.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(128, child->getOpacity());
    EXPECT_EQ(Color3B(255, 0, 128), child->getDisplayedColor());

    Node* grandchild = Node::create();
    child->setCascadeOpacityEnabled(true);
    child->addChild(grandchild);
    EXPECT_EQ(64, grandchild->getDisplayedOpacity());
    parent->setOpacity(0);
    EXPECT_EQ(0, grandchild->getDisplayedOpacity());

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(128, child->getDisplayedOpacity());
    // Leaving the parent ends the colour cascade, so the child shows its own white again.
    child->removeFromParent();
    EXPECT_EQ(Color3B::WHITE, child->getDisplayedColor());
}

TEST_F(NodeTree, SchedulesAndActionsRunOnlyOnStage) {
    Node* node = Node::create();
    int ticks = 0, actionCalls = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(CallFunc::create([&] { ++actionCalls; }));
    Director::getInstance()->mainLoop();
    Director::getInstance()->mainLoop();
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(0, actionCalls);

    scene->addChild(node);
    Director::getInstance()->mainLoop();
    EXPECT_EQ(1, ticks);
    EXPECT_EQ(1, actionCalls);

    // Off stage without cleanup: paused, kept; back on stage: resumed.
    node->retain();
    // The extra reference taken above keeps the node alive while it has no parent; it is given
    // back once the scene holds the node again.
    node->removeFromParentAndCleanup(false);
    Director::getInstance()->mainLoop();
    EXPECT_EQ(1, ticks);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    node->release();
    Director::getInstance()->mainLoop();
    EXPECT_EQ(2, ticks);

    // With cleanup everything stops for good.
    node->runAction(DelayTime::create(10));
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(0, node->getNumberOfRunningActions());
    // Returning to the stage does not bring back what cleanup removed, so the tick count stays at
    // 2.
    scene->addChild(node);
    node->release();
    Director::getInstance()->mainLoop();
    EXPECT_EQ(2, ticks);
}

// Must stay clean under AddressSanitizer: the node's only owner is its parent.
TEST_F(NodeTree, ANodeRemovedInsideItsOwnCallbackLivesUntilTheCallbackReturns) {
    // The label is a member read after the node has left its parent. If removal freed the node at
    // once, that read would touch freed memory.
    struct Probe : Node {
        ENGINE_CREATE_FUNC(Probe)
        std::string label = "alive";
        std::vector<std::string>* seen = nullptr;
    };
    std::vector<std::string> seen;
    Probe* scheduled = Probe::create();
    scheduled->seen = &seen;
    scheduled->scheduleOnce([scheduled](float) {
        scheduled->removeFromParent();
        scheduled->seen->push_back(scheduled->label + " after removal in schedule");
    }, 0, "once");
    Probe* acting = Probe::create();
    acting->seen = &seen;
    // The lambda captures a raw pointer and so does not keep the node alive; that must come from
    // whatever is running the callback.
    acting->runAction(Sequence::create(DelayTime::create(0.02f), CallFunc::create([acting] {
        acting->removeFromParent();
        acting->seen->push_back(acting->label + " after removal in action");
    })));
    scene->addChild(scheduled);
    scene->addChild(acting);
    AutoreleasePool::getInstance().clear();  // the parent is now the only owner

    // Several turns are needed because the action waits 0.02 seconds first. The scheduled callback
    // has no delay, which fixes the order of the two lines.
    for (int i = 0; i < 4; ++i) Director::getInstance()->mainLoop();
    EXPECT_EQ((std::vector<std::string>{"alive after removal in schedule", "alive after removal in action"}), seen);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(NodeTree, EnterAndExitHooksRunDownTheTree) {
    struct Hooked : Node {
        ENGINE_CREATE_FUNC(Hooked)
        std::vector<std::string>* log = nullptr;
        // Each hook calls the base first and logs afterwards. The base passes the call on to the
        // children, so a child's line comes before its parent's.
        void onEnter() override { Node::onEnter(); log->push_back(getName() + ".enter"); }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            log->push_back(getName() + ".entered");
        }
        void onExitTransitionDidStart() override {
            Node::onExitTransitionDidStart();
            log->push_back(getName() + ".exitStart");
        }
        void onExit() override { Node::onExit(); log->push_back(getName() + ".exit"); }
        void cleanup() override { Node::cleanup(); log->push_back(getName() + ".cleanup"); }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        Hooked* node = Hooked::create();
        node->setName(name);
        // Must be set before the node goes on stage, because the hooks write through this pointer
        // unchecked.
        node->log = &log;
        return node;
    };
    Hooked* parent = make("p");
    parent->addChild(make("c"));
    scene->addChild(parent);
    EXPECT_TRUE(parent->getChildByName("c")->isRunning());
    // Removal makes three full passes over the subtree, exitStart, exit and cleanup, each
    // finishing for child and parent before the next begins.
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ((std::vector<std::string>{"c.enter", "p.enter", "c.entered", "p.entered", "c.exitStart", "p.exitStart",
                                        "c.exit", "p.exit", "c.cleanup", "p.cleanup"}),
              log);
}

}  // namespace
