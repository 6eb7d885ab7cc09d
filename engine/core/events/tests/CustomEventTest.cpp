/*
 * Exercises named custom events on the shared director's dispatcher. Handlers append strings to
 * calls, and comparing the whole log checks order and count together. The cases cover synchronous
 * delivery, nested dispatch, adding and removing listeners in the middle of a dispatch, and
 * listeners bound to a node. The dispatcher comes from a singleton, so the director is reset after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "core/director/Director.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerCustom.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

class CustomEvents : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(CustomEvents, DeliveredSynchronouslyInRegistrationOrderWithThePayload) {
    dispatcher->addCustomEventListener("admobInterstialEvent", [this](EventCustom* e) {
        // The payload travels as an untyped pointer, so this cast must match what the dispatching
        // side passed. The text is copied into the log at once.
        calls.push_back("first " + std::string(static_cast<const char*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("admobInterstialEvent",
                                       [this](EventCustom* e) { calls.push_back("second " + e->getEventName()); });
    dispatcher->addCustomEventListener("other", [this](EventCustom*) { calls.push_back("other"); });

    char payload[] = "closed";
    dispatcher->dispatchCustomEvent("admobInterstialEvent", payload);
    EXPECT_EQ((Calls{"first closed", "second admobInterstialEvent"}), calls);

    dispatcher->removeCustomEventListeners("admobInterstialEvent");
    calls.clear();
    dispatcher->dispatchCustomEvent("admobInterstialEvent", payload);
    // Still heard: removal by name leaves listeners of other names in place.
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ((Calls{"other"}), calls);
}

TEST_F(CustomEvents, DispatchFromAHandlerAndChangesDuringDispatchAreSafe) {
    int depth = 0;
    // Captured by reference, because the first handler is written before this listener exists; it
    // is assigned before anything is dispatched.
    EventListenerCustom* victim = nullptr;
    dispatcher->addCustomEventListener("a", [&](EventCustom*) {
        calls.push_back("a" + std::to_string(depth));
        // Only the first call nests. The inner "a" finds depth at 1, logs a1 and skips this block;
        // without the guard it would dispatch itself without end.
        if (depth++ == 0) {
            dispatcher->dispatchCustomEvent("b");
            dispatcher->dispatchCustomEvent("a");  // re-entrant
            dispatcher->removeEventListener(victim);
            dispatcher->addCustomEventListener("a", [this](EventCustom*) { calls.push_back("late"); });
        }
    });
    victim = dispatcher->addCustomEventListener("a", [this](EventCustom*) { calls.push_back("victim"); });
    dispatcher->addCustomEventListener("b", [this](EventCustom*) { calls.push_back("b"); });

    dispatcher->dispatchCustomEvent("a");
    // The inner dispatch still sees the victim; after its removal the outer one
    // does not; the listener added during the dispatch waits for the next one.
    EXPECT_EQ((Calls{"a0", "b", "a1", "victim"}), calls);
    calls.clear();
    dispatcher->dispatchCustomEvent("a");
    // depth is 2 by now, so the first handler logs a2 and dispatches nothing more.
    EXPECT_EQ((Calls{"a2", "late"}), calls);
}

// Must stay clean under AddressSanitizer: the dispatcher is the listener's
// only owner when it removes itself.
TEST_F(CustomEvents, AListenerMayRemoveItselfWhileCalled) {
    EventListenerCustom* self = nullptr;
    std::string state = "armed";
    self = dispatcher->addCustomEventListener("once", [&](EventCustom* e) {
        dispatcher->removeEventListener(self);
        // Reads the captures after the removal, so the handler itself has to outlive its own
        // listener's deregistration until it returns.
        calls.push_back(state + " " + e->getEventName());
    });
    // Drops the pool's reference from creation, which would otherwise keep the listener alive and
    // hide a premature release.
    AutoreleasePool::getInstance().clear();
    dispatcher->dispatchCustomEvent("once");
    dispatcher->dispatchCustomEvent("once");
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ((Calls{"armed once"}), calls);
}

TEST_F(CustomEvents, NodeListenersOnlyHearWhileTheirNodeIsOnStage) {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    auto* listener = EventListenerCustom::create("MoreGameClick", [this](EventCustom*) { calls.push_back("heard"); });
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    // The node has no parent yet, so this one goes unheard; the single log entry comes from the
    // dispatch after the scene runs.
    dispatcher->dispatchCustomEvent("MoreGameClick");
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
    dispatcher->dispatchCustomEvent("MoreGameClick");
    EXPECT_EQ((Calls{"heard"}), calls);
}

}  // namespace
