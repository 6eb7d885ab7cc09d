/*
 * Feeds touches, keys and accelerometer samples into the director's input queue and checks what
 * listeners hear once mainLoop() delivers them. Handlers append names to a log, and comparing the
 * full log pins down order as well as count. The fixture first puts a layer on a running scene,
 * since listeners bound to a node hear nothing while it is off stage. The cases go through asking
 * order, claiming and swallowing, pausing, several fingers at once, removal during a callback, and
 * non-touch input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventKeyboard.h"
#include "core/events/EventListenerAcceleration.h"
#include "core/events/EventListenerKeyboard.h"
#include "core/events/EventListenerTouchAllAtOnce.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Layer.h"
#include "core/scene/Scene.h"
#include "platform/Device.h"

using namespace engine;

namespace {

// A running scene with one layer, and helpers that feed input through the
// director's queue and run a frame.
class TouchDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        director->setFrameSize(Size(400, 400));
        Scene* scene = Scene::create();
        layer = Layer::create();
        layer->setName("L");
        scene->addChild(layer);
        director->runWithScene(scene);
        // Runs one frame so that the layer is on stage before a test binds listeners to it.
        director->mainLoop();
    }
    void TearDown() override {
        director->reset();
        // The director is a singleton, so the frame size changed in SetUp() would otherwise carry
        // over into other tests.
        director->setFrameSize(Size(750, 1334));
    }

    Node* node(const std::string& name, Node* parent, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize(Size(100, 100));
        parent->addChild(n, z);
        return n;
    }
    // Logs every call; claims when `claim` says so.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The result decides whether this listener gets the later phases of the finger. The
        // location is not looked at, so a tap anywhere reaches the handler, whatever the node's
        // box.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ".ended"); };
        return listener;
    }
    void listenOn(Node* n, bool claim = false, bool swallow = false, const std::string& name = "") {
        // An explicit name tells apart two listeners on one node, such as B#1 and B#2; an empty
        // one falls back to the node's name.
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name.empty() ? n->getName() : name, claim, swallow),
                                                             n);
    }
    void tap(float x, float y) {
        // All three phases are queued before the single mainLoop(), so a whole tap is delivered in
        // one frame.
        director->getInputQueue()->touchDown(0, Vec2(x, y));
        director->getInputQueue()->touchMove(0, Vec2(x + 1, y));
        director->getInputQueue()->touchUp(0, Vec2(x + 1, y));
        director->mainLoop();
    }
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    Director* director = Director::getInstance();
    Layer* layer = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TouchDispatch, ListenersAreAskedFrontMostFirst) {
    node("C", layer, -1);
    Node* g = node("G", layer);
    g->setGlobalZOrder(5);
    Node* a = node("A", layer);
    node("A1", a);
    Node* b = node("B", layer);
    node("D", layer, 2);
    Node* hidden = node("H", layer, 3);
    hidden->setVisible(false);
    listenOn(layer);
    // The registration order differs from the expected one, so the result has to come from the
    // tree and not from the order of these calls.
    for (const char* name : {"C", "G", "A", "A1", "H", "D"}) listenOn(layer->findChildByNameRecursive(name));
    listenOn(b, false, false, "B#1");
    listenOn(b, false, false, "B#2");
    dispatcher()->addEventListenerWithFixedPriority(recorder("F+2", false, false), 2);
    dispatcher()->addEventListenerWithFixedPriority(recorder("F+1", false, false), 1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("F-1", false, false), -1);

    director->getInputQueue()->touchDown(0, Vec2(10, 10));
    director->mainLoop();
    // Negative fixed priorities come first and positive ones last, in rising order. Between them,
    // G leads through its global z of 5, then H (3) and D (2) by local z. B arrived after A, so it
    // is in front; A1 is drawn over its parent A, and C with z -1 lies behind the layer itself.
    // Listeners on one node keep registration order, and the invisible H is asked all the same.
    EXPECT_EQ((Calls{"F-1.began", "G.began", "H.began", "D.began", "B#1.began", "B#2.began", "A1.began", "A.began",
                     "L.began", "C.began", "F+1.began", "F+2.began"}),
              calls);
}

TEST_F(TouchDispatch, ClaimsAndSwallowing) {
    Node* back = node("back", layer);
    Node* front = node("front", layer);
    listenOn(back, true, true);
    listenOn(front, true, false);  // claims without swallowing
    tap(5, 5);
    // front claims but lets the touch through, so back can claim it too; each phase then goes to
    // both, front first.
    EXPECT_EQ((Calls{"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}), calls);

    calls.clear();
    Node* top = node("top", layer);
    listenOn(top, true, true);
    Node* refuser = node("refuser", layer);
    listenOn(refuser, false, true);  // swallows only what it claims
    tap(5, 5);
    // refuser is in front and asked first, but returns false, so its swallow flag has no effect.
    // top then claims and swallows, which keeps the touch from front and back.
    EXPECT_EQ((Calls{"refuser.began", "top.began", "top.moved", "top.ended"}), calls);
}

TEST_F(TouchDispatch, ListenersPauseWithTheirNodeAndCanBeClonedOrRemoved) {
    Node* n = node("n", layer);
    auto* listener = recorder("n", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, n);
    Node* offStage = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("off", true, true), offStage);

    // Holds the node while it has no parent; the layer owns it again before the matching
    // release().
    n->retain();
    n->removeFromParentAndCleanup(false);
    tap(5, 5);
    // Removal ran onExit(), which paused the listener on n, and offStage never entered a scene, so
    // neither hears the tap.
    EXPECT_TRUE(calls.empty());
    layer->addChild(n);
    n->release();
    tap(5, 5);
    EXPECT_EQ((Calls{"n.began", "n.moved", "n.ended"}), calls);

    calls.clear();
    Node* other = node("other", layer, -1);
    // The handlers captured the name by value, so the clone also logs "n". Removing the original
    // right after makes sure that the next entries can only come from the clone.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener->clone(), other);
    dispatcher()->removeEventListener(listener);
    tap(5, 5);
    EXPECT_EQ((Calls{"n.began", "n.moved", "n.ended"}), calls);  // the clone, on "other"

    calls.clear();
    dispatcher()->removeEventListenersForTarget(other);
    tap(5, 5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchDispatch, AllAtOnceListenersGetWhatOneByOneListenersDidNotSwallow) {
    auto* grab = EventListenerTouchOneByOne::create();
    grab->setSwallowTouches(true);
    // Claims by position: finger 1 at x = 10 is taken, while fingers 2 and 3 at 100 and 200 go on
    // to the all-at-once listener.
    grab->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 50; };
    dispatcher()->addEventListenerWithSceneGraphPriority(grab, layer);

    std::vector<std::string> seen;
    auto* multi = EventListenerTouchAllAtOnce::create();
    auto describe = [&seen](const char* phase) {
        // The phase pointer is copied into the handler; it points to a string literal, so it stays
        // valid after describe() has returned.
        return [&seen, phase](const std::vector<Touch*>& touches, Event*) {
            std::string line = phase;
            for (Touch* t : touches) line += " " + std::to_string(t->getID());
            seen.push_back(line);
        };
    };
    multi->onTouchesBegan = describe("began");
    multi->onTouchesEnded = describe("ended");
    Vec2 previous, delta, start;
    multi->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        // The handler from describe() ignores its event, so a null one will do here.
        describe("moved")(touches, nullptr);
        previous = touches.back()->getPreviousLocation();
        delta = touches.back()->getDelta();
        start = touches.back()->getStartLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, layer);

    auto* input = director->getInputQueue();
    input->touchDown(1, Vec2(10, 10));   // grabbed
    input->touchDown(2, Vec2(100, 100));
    input->touchDown(3, Vec2(200, 100));
    director->mainLoop();
    input->touchMove(1, Vec2(12, 10));
    input->touchMove(2, Vec2(110, 120));
    // A second move of the same finger cannot join the first one's batch, so two separate "moved
    // 2" calls follow.
    input->touchMove(2, Vec2(115, 125));
    director->mainLoop();
    input->touchUp(2, Vec2(115, 125));
    input->touchUp(3, Vec2(200, 100));
    director->mainLoop();

    EXPECT_EQ((Calls{"began 2 3", "moved 2", "moved 2", "ended 2 3"}), seen);
    // From the last move, (110, 120) to (115, 125): the delta is (5, 5), while the start stays at
    // the touch-down point.
    EXPECT_EQ(Vec2(110, 120), previous);
    EXPECT_EQ(Vec2(5, 5), delta);
    EXPECT_EQ(Vec2(100, 100), start);
    // Finger 1 was never lifted; being swallowed does not take it off the list of active touches.
    EXPECT_EQ(1u, input->activeTouchCount());
}

// Must stay clean under AddressSanitizer: the parent is the node's only owner.
TEST_F(TouchDispatch, AHandlerMayRemoveItsOwnNodeAndListener) {
    struct Button : Node {
        ENGINE_CREATE_FUNC(Button)
        int presses = 0;
    };
    Button* button = Button::create();
    button->setContentSize(Size(50, 50));
    layer->addChild(button);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this, button, listener](Touch*, Event* event) {
        EXPECT_EQ(button, event->getCurrentTarget());
        button->removeFromParent();
        dispatcher()->removeEventListener(listener);
        // Written after both removals: node and handler have to survive until this callback
        // returns, although their owners have let go of them.
        ++button->presses;
        calls.push_back("pressed " + std::to_string(button->presses));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    // Empties the pool so that no leftover creation reference keeps the button or its listener
    // alive.
    AutoreleasePool::getInstance().clear();

    tap(5, 5);
    tap(5, 5);
    // The second tap finds no listener, so the count stops at 1.
    EXPECT_EQ((Calls{"pressed 1"}), calls);
    EXPECT_EQ(0u, layer->getChildrenCount());
}

TEST_F(TouchDispatch, BackKeyOnReleaseAndAccelerometerSamples) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode, Event*) { calls.push_back("pressed"); };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        calls.push_back(key == KeyCode::KEY_BACK ? "back released" : "other released");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    Acceleration last;
    auto* accel = EventListenerAcceleration::create([&last](Acceleration* a, Event*) { last = *a; });
    dispatcher()->addEventListenerWithSceneGraphPriority(accel, layer);

    // The sensor is off until switched on: its samples go nowhere.
    Device::reset();
    director->getInputQueue()->acceleration(2, 2, 2);
    director->mainLoop();
    EXPECT_DOUBLE_EQ(0, last.x);

    Device::setAccelerometerEnabled(true);
    // Only a release is queued, so a "pressed" entry in the log would be an error.
    director->getInputQueue()->keyReleased(KeyCode::KEY_BACK);
    director->getInputQueue()->acceleration(0.5, -1, 0.25);
    director->mainLoop();
    // Read before another frame moves the clock on, as the sample must carry the time of the frame
    // that delivered it.
    const double sampledAt = director->getElapsedSeconds();
    Device::setAccelerometerEnabled(false);
    // Sent with the sensor off again; the checks below still expect the earlier sample.
    director->getInputQueue()->acceleration(3, 3, 3);
    director->mainLoop();
    EXPECT_EQ((Calls{"back released"}), calls);
    EXPECT_DOUBLE_EQ(0.5, last.x);
    EXPECT_DOUBLE_EQ(-1, last.y);
    EXPECT_DOUBLE_EQ(0.25, last.z);
    EXPECT_DOUBLE_EQ(sampledAt, last.timestamp);
}

}  // namespace
