/*
 * Checks how a ListView places its items, scrolls an item to the centre and reports selections. A
 * helper builds the list in the fixture's layer; two derived fixtures fill it during SetUp, one
 * with wide numbered items, the other with flag buttons whose events go into one record together
 * with the list's. Tests then insert, tap, drag or run frames and compare positions or the
 * recorded order. The base SetUp has to run first, since the list is added to the layer it
 * creates.
 */
#include "ui/Button.h"
#include "ui/ListView.h"
#include "UiFixture.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class ListViewFixture : public UiFixture {
protected:
    ListView* list(ListView::Direction direction, const Size& size) {
        ListView* view = ListView::create();
        view->setDirection(direction);
        view->setContentSize(size);
        layer->addChild(view);
        return view;
    }
    static Widget* item(float w, float h) {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(w, h));
        return widget;
    }
};

// Items of 80 x 100, 60 x 40 (drawn at half size: the layout goes by the
// unscaled size) and 100 x 70, 15 apart.
struct LayoutCase {
    const char* what;
    ListView::Direction direction;
    ListView::Gravity gravity;
    // Expected inner container size: item lengths plus margins along the direction, the view's own
    // size across it.
    Size inner;
    // Expected centres in item order: an 80-wide item at the left edge has x 40.
    std::vector<Vec2> positions;
};

class ListLayout : public ListViewFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ListLayout, PlacesItemsByTheirSizesMarginAndGravity) {
    const LayoutCase& c = GetParam();
    const bool vertical = c.direction == ListView::Direction::VERTICAL;
    ListView* view = list(c.direction, vertical ? Size(120, 200) : Size(200, 120));
    view->setGravity(c.gravity);
    // Items go in before the margin is set, so the expected positions also need setItemsMargin to
    // relay what is already there.
    view->pushBackCustomItem(item(80, 100));
    Widget* small = item(60, 40);
    // Unscaled heights give 100 + 40 + 70 + 2 x 15 = 240; counting this item at half size would
    // give 220.
    small->setScale(0.5f);
    view->pushBackCustomItem(small);
    view->pushBackCustomItem(item(100, 70));
    view->setItemsMargin(15);
    EXPECT_EQ(c.inner, view->getInnerContainerSize()) << c.what;
    for (size_t i = 0; i < c.positions.size(); ++i)
        EXPECT_EQ(c.positions[i], view->getItem(static_cast<long>(i))->getPosition()) << c.what << " item " << i;
}

using D = ListView::Direction;
using G = ListView::Gravity;
// Vertical lists count down from the top of 240: 240 - 50 = 190, then 240 - 100 - 15 - 20 = 105,
// then 35. Horizontal ones count up from the left: 40, then 80 + 15 + 30 = 125, then 220. Gravity
// sets the other coordinate, so a 60-wide item at the right of 120 has x 90.
INSTANTIATE_TEST_SUITE_P(
    Table, ListLayout,
    ::testing::Values(
        LayoutCase{"vertical left", D::VERTICAL, G::LEFT, Size(120, 240), {{40, 190}, {30, 105}, {50, 35}}},
        LayoutCase{"vertical centre", D::VERTICAL, G::CENTER_HORIZONTAL, Size(120, 240),
                   {{60, 190}, {60, 105}, {60, 35}}},
        LayoutCase{"vertical right", D::VERTICAL, G::RIGHT, Size(120, 240), {{80, 190}, {90, 105}, {70, 35}}},
        LayoutCase{"horizontal top", D::HORIZONTAL, G::TOP, Size(270, 120), {{40, 70}, {125, 100}, {220, 85}}},
        LayoutCase{"horizontal centre", D::HORIZONTAL, G::CENTER_VERTICAL, Size(270, 120),
                   {{40, 60}, {125, 60}, {220, 60}}},
        LayoutCase{"horizontal bottom", D::HORIZONTAL, G::BOTTOM, Size(270, 120), {{40, 50}, {125, 20}, {220, 35}}}));

TEST_F(ListViewFixture, InsertingAndRemovingRelaysTheItemsAndTheInnerSizeNeverFallsBelowTheView) {
    ListView* view = list(D::VERTICAL, Size(120, 200));
    view->setGravity(G::CENTER_HORIZONTAL);
    Widget* a = item(80, 100);
    Widget* b = item(80, 100);
    view->pushBackCustomItem(a);
    // One item needs 100, but the inner height stays at the view's 200, which puts the item's
    // centre at 200 - 50 = 150.
    EXPECT_EQ(Size(120, 200), view->getInnerContainerSize());
    EXPECT_EQ(Vec2(60, 150), a->getPosition());
    view->insertCustomItem(b, 0);
    view->setItemsMargin(20);
    // 100 + 20 + 100 = 220 exceeds the view, so b, now first, is at 220 - 50 = 170 and a at 50.
    EXPECT_EQ(Size(120, 220), view->getInnerContainerSize());
    EXPECT_EQ(Vec2(60, 170), b->getPosition());
    EXPECT_EQ(Vec2(60, 50), a->getPosition());
    EXPECT_FLOAT_EQ(-20, view->getInnerContainerPosition().y);  // the top is shown
    view->removeItem(0);
    EXPECT_EQ(1u, view->getItems().size());
    EXPECT_EQ(Vec2(60, 150), a->getPosition());
    EXPECT_EQ(nullptr, b->getParent());
    // An index past the end gives null.
    EXPECT_EQ(nullptr, view->getItem(5));
    a->removeFromParent();  // behind the list's back: dropped at the next layout
    view->forceDoLayout();
    EXPECT_TRUE(view->getItems().empty());
}

// The toothpaste shelf: eleven 200 x 300 items 150 apart in a 660-wide view,
// so item i's centre is at 350 i + 100 and the content can move 3040 points.
class Shelf : public ListViewFixture {
protected:
    // Tags equal the indexes, so a test can tell by number which item is in the centre.
    void SetUp() override {
        ListViewFixture::SetUp();
        view = list(D::HORIZONTAL, Size(660, 365));
        view->setGravity(G::CENTER_VERTICAL);
        view->setItemsMargin(150);
        view->setBounceEnabled(true);
        view->setPosition(45, 100);
        for (int i = 0; i < 11; ++i) {
            Widget* w = item(200, 300);
            w->setTag(i);
            view->pushBackCustomItem(w);
        }
    }
    // 0 at the left end, -3040 at the right end.
    float x() const { return view->getInnerContainerPosition().x; }
    ListView* view = nullptr;
};

TEST_F(Shelf, ScrollToItemCentresTheItemWithinTheContentsEnds) {
    EXPECT_EQ(Size(3700, 365), view->getInnerContainerSize());
    struct Case {
        long index;
        float x;
        int centre;
    };
    // The view's middle is 330 from its left, so item 8, centred at 2900, needs 330 - 2900 =
    // -2570. Item 10 would need -3270 but stops at -3040; the middle is then at 3370, nearer to
    // item 9 at 3250 than to item 10 at 3600. Item 0 likewise stops at 0, with item 1 nearest.
    for (const Case& c : {Case{1, -120, 1}, Case{8, -2570, 8}, Case{9, -2920, 9}, Case{10, -3040, 9}, Case{0, 0, 1}}) {
        // Asked for during a frame, the scroll starts in the next one; 0.5 s in frames of 0.02 s
        // lands on the 25th.
        duringFrame([&] { view->scrollToItem(c.index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, 0.5f); });
        frames(24);
        const float before = x();
        frames(1);
        EXPECT_FLOAT_EQ(c.x, x()) << c.index;
        if (c.index != 0) {
            EXPECT_NE(before, x()) << "still under way after 24 frames";
        }
        EXPECT_EQ(c.centre, view->getCenterItemInCurrentView()->getTag()) << c.index;
    }
    // A jump needs no frame to take effect. Item 4's centre is 350 x 4 + 100 = 1500.
    view->jumpToItem(4, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
    EXPECT_FLOAT_EQ(330 - 1500, x());
}

TEST_F(Shelf, ACentreTrackerThatScrollsBackFromTheEndSettlesOnItsItem) {
    view->jumpToItem(8, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
    // Starts a scroll from inside the move event, possibly while the finger is still dragging.
    // Item 9 becomes the centre item once the middle passes 3075, 175 points on from item 8, so a
    // 400-point drag is long enough to trigger it.
    view->addScrollViewEventListener([this](Ref*, ScrollView::EventType type) {
        if (type != ScrollView::EventType::CONTAINER_MOVED) return;
        if (view->getCenterItemInCurrentView()->getTag() > 8)
            view->scrollToItem(8, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, 0.5f);
    });
    drag(Vec2(600, 250), Vec2(200, 250));
    // 40 frames are 0.8 s, enough for a 0.5 s scroll begun on the drag's last move.
    frames(40);
    EXPECT_FLOAT_EQ(-2570, x());
    EXPECT_EQ(8, view->getCenterItemInCurrentView()->getTag());
}

class Selection : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        picture("flag.png", 100, 100);
        view = list(D::VERTICAL, Size(200, 250));
        view->setGravity(G::CENTER_HORIZONTAL);
        view->setItemsMargin(20);
        view->setPosition(100, 100);
        for (const char* code : {"en", "fr", "ge", "pt"}) {
            Button* flag = Button::create("flag.png");
            flag->setName(code);
            // The callback copies code, because the loop variable is gone by the time a touch
            // arrives.
            flag->addTouchEventListener([this, code](Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) calls.push_back(std::string(code) + ".ended");
            });
            view->pushBackCustomItem(flag);
        }
        // The index is looked up during the event, so the list has to set it before it reports the
        // start.
        view->addEventListener([this](Ref*, ListView::EventType type) {
            const long index = view->getCurSelectedIndex();
            const std::string name = view->getItem(index)->getName();
            calls.push_back((type == ListView::EventType::ON_SELECTED_ITEM_START ? "start " : "end ") + name);
        });
    }
    ListView* view = nullptr;
    Calls calls;
};

// Inner height 460, the content 210 below the view's top: flag i's centre is
// at 410 - 120 i of the content, on screen at (200, 300 - 120 i); flags 2 and
// 3 are below the view.
TEST_F(Selection, ATapOnAnItemSelectsItAndADragDoesNotFinishTheSelection) {
    EXPECT_EQ(-1, view->getCurSelectedIndex());
    tap(200, 180);
    // The list reports both its events before the button's own listener hears ENDED.
    EXPECT_EQ((Calls{"start fr", "end fr", "fr.ended"}), calls);
    EXPECT_EQ(1, view->getCurSelectedIndex());

    calls.clear();
    // The 60-point drag takes the content from -210 to -150. The selection starts on touch down
    // but gets no end, and fr gets no ENDED either.
    drag(Vec2(200, 180), Vec2(200, 240));
    EXPECT_EQ((Calls{"start fr"}), calls);
    EXPECT_FLOAT_EQ(-150, view->getInnerContainerPosition().y);
}

TEST_F(Selection, ItemsThatTakeNoTouchAreSelectedThroughTheListItself) {
    for (Widget* flag : view->getItems()) flag->setTouchEnabled(false);
    tap(200, 300);
    EXPECT_EQ((Calls{"start en", "end en"}), calls);
    calls.clear();
    // On screen en covers y 250 to 350 and fr 130 to 230, so 240 hits neither and not even a start
    // is reported.
    tap(200, 240);  // the margin between en and fr
    EXPECT_TRUE(calls.empty());
}

TEST_F(Selection, WithTheListsTouchOffThereAreNoSelectionEvents) {
    // The flag still handles its own touch, while the list's index stays at -1.
    view->setTouchEnabled(false);
    tap(200, 180);
    EXPECT_EQ((Calls{"fr.ended"}), calls);
    EXPECT_EQ(-1, view->getCurSelectedIndex());
}

}  // namespace
