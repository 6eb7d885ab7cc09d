/*
 * Checks which touches a Widget takes and which events it sends for them, with buttons as the test
 * subjects. The fixture's buttons write labelled touch and click events into one record, and a
 * backstop listener adds an entry when a touch gets past them. Tests feed downs, moves and ups
 * through the director and compare the whole record, so a missing, extra or misplaced event fails.
 * A table of widget states covers what blocks a tap and what doesn't.
 */
#include <functional>

#include "ui/Button.h"
#include "ui/Layout.h"
#include "UiFixture.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

const char* name(Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::BEGAN: return "began";
        case Widget::TouchEventType::MOVED: return "moved";
        case Widget::TouchEventType::ENDED: return "ended";
        case Widget::TouchEventType::CANCELED: return "canceled";
    }
    // Reached only by a value outside the four above; the switch has no default.
    return "?";
}

class WidgetTouch : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The picture has to be in the texture cache before a button is created from its name.
        picture("button.png", 100, 60);
    }
    // A 100 x 60 button centred at (x, y), recording its events.
    Button* button(const std::string& label, float x, float y, Node* parent = nullptr) {
        Button* b = Button::create("button.png");
        b->setPosition(x, y);
        (parent ? parent : layer)->addChild(b);
        // label is copied into the callbacks, since they run long after this call has returned.
        b->addTouchEventListener([this, label](Ref*, Widget::TouchEventType type) {
            calls.push_back(label + "." + name(type));
        });
        b->addClickEventListener([this, label](Ref*) { calls.push_back(label + ".click"); });
        return b;
    }
    // A listener behind everything that claims every touch.
    void backstop() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("backstop");
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 100);
    }
    Calls calls;
};

TEST_F(WidgetTouch, ATapInsideGivesBeganEndedAndClickAndIsSwallowed) {
    button("b", 200, 300);
    backstop();
    // The button covers x 150 to 250 and y 270 to 330. No "backstop" entry may appear, which shows
    // that the touch was swallowed.
    tap(240, 320);  // near the corner, still inside
    EXPECT_EQ((Calls{"b.began", "b.ended", "b.click"}), calls);
}

TEST_F(WidgetTouch, LiftingOutsideCancelsWithoutClickAndComingBackInsideEnds) {
    button("b", 200, 300);
    down(200, 300);
    move(400, 300);
    // Where the finger lifts decides the outcome: outside gives canceled and no click. Having been
    // outside on the way does no harm, as the second half shows.
    up(400, 300);
    EXPECT_EQ((Calls{"b.began", "b.moved", "b.canceled"}), calls);

    calls.clear();
    down(200, 300);
    move(400, 300);
    move(210, 310);
    up(210, 310);
    EXPECT_EQ((Calls{"b.began", "b.moved", "b.moved", "b.ended", "b.click"}), calls);
}

TEST_F(WidgetTouch, ACancelledTouchCancels) {
    button("b", 200, 300);
    down(200, 300);
    // Id 1 is the one down() uses by default, so this cancels the touch just begun. The finger was
    // inside, yet no click follows.
    director->getInputQueue()->touchCancel(1);
    director->mainLoop();
    EXPECT_EQ((Calls{"b.began", "b.canceled"}), calls);
}

// Which state keeps a widget from taking a tap; the tap then reaches what is
// behind it.
struct Blocker {
    const char* what;
    // Puts the button or its holder into the state under test, once both are in the scene.
    std::function<void(Button*, Layout*)> apply;
    // True if the button should take the tap, false if the backstop should get it.
    bool hits;
};

class WidgetHitTest : public WidgetTouch, public ::testing::WithParamInterface<Blocker> {};

TEST_P(WidgetHitTest, DecidesWhetherTheTapIsTaken) {
    Layout* holder = Layout::create();
    holder->setContentSize(Size(400, 400));
    layer->addChild(holder);
    Button* b = button("b", 200, 300, holder);
    // Turns a blocked tap into a visible entry, so the test can tell a touch passed on from one
    // that was swallowed silently.
    backstop();
    GetParam().apply(b, holder);
    tap(200, 300);
    if (GetParam().hits) EXPECT_EQ((Calls{"b.began", "b.ended", "b.click"}), calls) << GetParam().what;
    else EXPECT_EQ((Calls{"backstop"}), calls) << GetParam().what;
}

// Hiding or disabling a parent blocks the button as well, while opacity 0 doesn't block, whether
// on the button or its parent.
INSTANTIATE_TEST_SUITE_P(
    States, WidgetHitTest,
    ::testing::Values(
        Blocker{"plain", [](Button*, Layout*) {}, true},
        Blocker{"opacity 0", [](Button* b, Layout*) { b->setOpacity(0); }, true},
        Blocker{"parent at opacity 0", [](Button*, Layout* h) { h->setOpacity(0); }, true},
        Blocker{"hidden", [](Button* b, Layout*) { b->setVisible(false); }, false},
        Blocker{"hidden parent", [](Button*, Layout* h) { h->setVisible(false); }, false},
        Blocker{"hidden grandparent", [](Button*, Layout* h) { h->getParent()->setVisible(false); }, false},
        Blocker{"disabled", [](Button* b, Layout*) { b->setEnabled(false); }, false},
        Blocker{"disabled parent widget", [](Button*, Layout* h) { h->setEnabled(false); }, false},
        Blocker{"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }, false},
        Blocker{"clipped by its parent",
                [](Button*, Layout* h) {
                    // The holder now ends at x 190 and the tap is at x 200, outside it though
                    // inside the button. That matters only with clipping on, as the next case
                    // shows.
                    h->setContentSize(Size(190, 400));
                    h->setClippingEnabled(true);
                },
                false},
        Blocker{"parent too small but not clipping", [](Button*, Layout* h) { h->setContentSize(Size(190, 400)); },
                true}));

// The menu's items wait at opacity 0 under the menu button, at a lower z.
TEST_F(WidgetTouch, OfTwoStackedButtonsTheFrontOneTakesTheTapAndATransparentOneStillCan) {
    Button* menu = button("menu", 200, 300);
    Button* item = button("item", 200, 300);
    item->setOpacity(0);
    // z order 20 over 18 puts menu in front, although item was added later.
    menu->setLocalZOrder(20);
    item->setLocalZOrder(18);
    tap(200, 300);
    EXPECT_EQ((Calls{"menu.began", "menu.ended", "menu.click"}), calls);

    calls.clear();
    // A hidden button no longer takes the tap, so it falls to item, which does so at opacity 0.
    menu->setVisible(false);
    tap(200, 300);
    EXPECT_EQ((Calls{"item.began", "item.ended", "item.click"}), calls);
}

TEST_F(WidgetTouch, HitTestFollowsScaleAndAnchor) {
    Button* b = button("b", 200, 300);
    b->setScale(0.5f);  // 50 x 30 around (200, 300)
    // At half size the button covers x 175 to 225, so 240 misses it, though it would hit at full
    // size.
    tap(240, 300);
    EXPECT_TRUE(calls.empty());
    tap(220, 310);
    EXPECT_EQ((Calls{"b.began", "b.ended", "b.click"}), calls);
}

TEST_F(WidgetTouch, ACallbackMayRemoveItsWidget) {
    Button* b = button("b", 200, 300);
    // Takes the place of the listener set by button(), which is why the record has "began" and not
    // "b.began"; the click listener stays.
    b->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
        calls.push_back(name(type));
        // The widget leaves its parent in the middle of its own event, and the click still has to
        // follow, so it must stay alive until the touch has been handled.
        if (type == Widget::TouchEventType::ENDED) static_cast<Node*>(sender)->removeFromParent();
    });
    tap(200, 300);
    EXPECT_EQ((Calls{"began", "ended", "b.click"}), calls);
    EXPECT_EQ(0u, layer->getChildrenCount());
}

}  // namespace
