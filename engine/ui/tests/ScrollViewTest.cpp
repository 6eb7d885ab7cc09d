/*
 * Checks how a ScrollView moves its content: by percent, over time, by drag and by bouncing back,
 * and how it shares touches with its children. SetUp opens a vertical view at the top of taller
 * content and sorts its events into positions, arrivals and a call record. The cell button writes
 * to the same record, so a test can compare the order in which the view and its child hear of a
 * touch. Time passes only as tests run frames, directly or through the touch helpers.
 */
#include <cmath>

#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "UiFixture.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// The picker's list: a 600 x 815 view at (75, 200) onto 600 x 1158 of
// content, so the content can move 343 points.
class ScrollViewFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        picture("cell.png", 100, 100);
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(600, 815));
        view->setInnerContainerSize(Size(600, 1158));
        view->setPosition(75, 200);
        // Drag events share calls with the cell's events, which makes their relative order
        // testable; moves and arrivals are kept apart so they don't clutter it.
        view->addEventListener([this](Ref*, ScrollView::EventType type) {
            if (type == ScrollView::EventType::CONTAINER_MOVED) moves.push_back(view->getInnerContainerPosition());
            if (type == ScrollView::EventType::AUTOSCROLL_ENDED) ++arrivals;
            if (type == ScrollView::EventType::SCROLLING_BEGAN) calls.push_back("drag.began");
            if (type == ScrollView::EventType::SCROLLING_ENDED) calls.push_back("drag.ended");
        });
        layer->addChild(view);
    }
    // A cell button at (300, 1000) of the content: (375, 857) on screen while
    // the top is shown.
    Button* cell() {
        Button* b = Button::create("cell.png");
        b->setPosition(300, 1000);
        view->addChild(b);
        b->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            // Indexed by the event's value, so the names have to stay in the enum's order.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            // A run of moves is recorded once, however many steps a drag has; a move after another
            // entry, such as drag.began, is recorded again.
            const std::string last = calls.empty() ? "" : calls.back();
            if (type != Widget::TouchEventType::MOVED || last != "cell.moved")
                calls.push_back(std::string("cell.") + names[static_cast<int>(type)]);
        });
        b->addClickEventListener([this](Ref*) { calls.push_back("cell.click"); });
        return b;
    }
    // -343 shows the top of the content, 0 the bottom.
    float y() const { return view->getInnerContainerPosition().y; }

    ScrollView* view = nullptr;
    std::vector<Vec2> moves;
    int arrivals = 0;
    Calls calls;
};

TEST_F(ScrollViewFixture, AFreshViewShowsTheTopAndChildrenGoIntoTheContent) {
    EXPECT_FLOAT_EQ(-343, y());
    Button* b = cell();
    EXPECT_EQ(view->getInnerContainer(), b->getParent());
    // The view counts the content's children as its own, though the button's parent is the inner
    // container.
    EXPECT_EQ(1u, view->getChildrenCount());
    EXPECT_FLOAT_EQ(0, view->getScrolledPercentVertical());
}

struct PercentCase {
    float percent;
    float expected;
};

class VerticalPercent : public ScrollViewFixture, public ::testing::WithParamInterface<PercentCase> {};

// 0 % is the top, 100 % the bottom; beyond either end the scroll stops there.
TEST_P(VerticalPercent, JumpsToTheClampedPosition) {
    // Within 0 to 100 the result is -343 x (1 - percent / 100): 50 gives -171.5 and 0.1 gives -343
    // x 0.999.
    view->jumpToPercentVertical(GetParam().percent);
    EXPECT_FLOAT_EQ(GetParam().expected, y()) << GetParam().percent;
    EXPECT_EQ(0.0f, view->getInnerContainerPosition().x);
}

INSTANTIATE_TEST_SUITE_P(Clamping, VerticalPercent,
                         ::testing::Values(PercentCase{0, -343}, PercentCase{0.1f, -343 * 0.999f},
                                           PercentCase{50, -171.5f}, PercentCase{100, 0}, PercentCase{130, 0},
                                           PercentCase{168.8f, 0}, PercentCase{-20, -343}));

TEST_F(ScrollViewFixture, HorizontalPercentsRunFromTheLeftAndClampToo) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // 1500 - 600 leaves 900 points to move. Unlike the vertical case, 0 % is at offset 0 and 100 %
    // at -900.
    view->setInnerContainerSize(Size(1500, 815));
    const std::vector<std::pair<float, float>> cases = {{0, 0}, {50, -450}, {100, -900}, {130, -900}, {-5, 0}};
    for (const auto& [percent, x] : cases) {
        view->jumpToPercentHorizontal(percent);
        EXPECT_FLOAT_EQ(x, view->getInnerContainerPosition().x) << percent;
    }
}

TEST_F(ScrollViewFixture, AnAttenuatedScrollRunsOnTheFramesAndLandsExactlyOnTime) {
    // Asked for in a frame, the scroll takes its first step in the next one.
    duringFrame([this] { view->scrollToPercentVertical(130, 0.5f, true); });
    EXPECT_TRUE(moves.empty());
    // 0.5 s is 25 frames of 0.02 s, so after 24 the content is still short of the end and no
    // arrival is reported.
    frames(24);
    // An ASSERT, because moves[23] is read below.
    ASSERT_EQ(24u, moves.size());
    EXPECT_LT(moves.back().y, 0);
    EXPECT_EQ(0, arrivals);
    // Fast first, slow at the end.
    EXPECT_GT(moves[1].y - moves[0].y, moves[23].y - moves[22].y);
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_GT(moves[i].y, moves[i - 1].y);
    frames(1);
    EXPECT_FLOAT_EQ(0, y());
    EXPECT_EQ(1, arrivals);
    EXPECT_FLOAT_EQ(100, view->getScrolledPercentVertical());
    // After landing, further frames send no more move events: the count stays at 25.
    frames(5);
    EXPECT_EQ(25u, moves.size());
}

TEST_F(ScrollViewFixture, ALinearScrollMovesEvenly) {
    // 0.1 s is 5 frames, so the 343 points split into steps of 343 / 5 = 68.6.
    duringFrame([this] { view->scrollToPercentVertical(100, 0.1f, false); });
    frames(5);
    ASSERT_EQ(5u, moves.size());
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(-343 + 68.6f * (i + 1), moves[i].y, 1e-3) << i;
}

TEST_F(ScrollViewFixture, AZeroTimeScrollMovesAtOnceAndReportsTheNewPosition) {
    // No frame is run: both the move and the arrival are reported before the call returns.
    view->scrollToPercentVertical(50, 0, true);
    ASSERT_EQ(1u, moves.size());
    EXPECT_FLOAT_EQ(-171.5f, moves[0].y);
    EXPECT_EQ(1, arrivals);
}

TEST_F(ScrollViewFixture, ATapReachesTheChildButtonAndLeavesTheContentWhereItIs) {
    cell();
    tap(375, 857);
    EXPECT_EQ((Calls{"cell.began", "cell.ended", "cell.click"}), calls);
    EXPECT_TRUE(moves.empty());

    calls.clear();  // a small wobble is still a tap
    down(375, 857);
    // 6 points each way is too little to start a drag, so the view leaves the touch to the button.
    move(381, 863);
    up(381, 863);
    EXPECT_EQ((Calls{"cell.began", "cell.moved", "cell.ended", "cell.click"}), calls);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ScrollViewFixture, ADragFromAChildScrollsWithTheFingerAndCancelsTheChild) {
    cell();
    // The content follows the finger by 100, from -343 to -243. The cell moves along and is still
    // under the finger at the end, so its cancel is due to the scroll and not to lifting outside.
    drag(Vec2(375, 857), Vec2(375, 957));
    EXPECT_FLOAT_EQ(-243, y());
    EXPECT_EQ((Calls{"cell.began", "cell.moved", "drag.began", "cell.moved", "drag.ended", "cell.canceled"}), calls);
}

TEST_F(ScrollViewFixture, ADragOnEmptyContentAlongTheWrongAxisDoesNotScroll) {
    // 200 points across but only 20 along the scrolling direction: not even SCROLLING_BEGAN is
    // sent.
    drag(Vec2(300, 500), Vec2(500, 520));
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScrollViewFixture, PastTheEndsTheContentFollowsHalfWayAndSpringsBackWithBounce) {
    view->setBounceEnabled(true);
    // The pull of 100 past the end counts half: -343 - 50 = -393.
    drag(Vec2(300, 900), Vec2(300, 800));  // pulls the top down past the end
    EXPECT_FLOAT_EQ(-393, y());
    // Rounded to the nearest frame, since the float division may fall just short of a whole
    // number.
    frames(static_cast<int>(std::lround(ScrollView::BOUNCE_BACK_TIME / 0.02f)));
    EXPECT_FLOAT_EQ(-343, y());
    EXPECT_EQ(1, arrivals);

    // Without bounce the same pull doesn't move the content at all.
    view->setBounceEnabled(false);
    moves.clear();
    drag(Vec2(300, 900), Vec2(300, 800));
    EXPECT_TRUE(moves.empty());
}

TEST_F(ScrollViewFixture, WithTouchOffTouchesPassThroughButChildrenStillTakeTaps) {
    auto* behind = EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("behind");
        // Claims the touch, but can do so only for touches that nothing in front has swallowed.
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 100);
    view->setTouchEnabled(false);
    cell();
    drag(Vec2(300, 500), Vec2(300, 700));
    EXPECT_TRUE(moves.empty());
    tap(375, 857);
    // A single "behind" comes from the drag on empty content; the tap is taken by the cell and
    // never gets there.
    EXPECT_EQ((Calls{"behind", "cell.began", "cell.ended", "cell.click"}), calls);
}

TEST_F(ScrollViewFixture, ATouchStopsAProgrammedScroll) {
    view->scrollToPercentVertical(100, 1, false);
    frames(10);
    const float stopped = y();
    // Touching down is enough to stop the scroll, without a move. An interrupted scroll doesn't
    // count as an arrival, not even after the finger lifts.
    down(300, 500);
    frames(10);
    EXPECT_FLOAT_EQ(stopped, y());
    up(300, 500);
    EXPECT_EQ(0, arrivals);
}

TEST_F(ScrollViewFixture, ChildrenOutsideTheViewTakeNoTaps) {
    Button* b = cell();
    b->setPosition(300, 50);  // below the view's bottom edge while the top is shown
    // The cell's screen height while the top is shown: 200 - 343 + 50 = -93.
    tap(375, 200 - 343 + 50);
    EXPECT_TRUE(calls.empty());
    view->jumpToBottom();
    // With the bottom shown the content's offset is 0, so the same cell is now at 200 + 50 = 250.
    tap(375, 250);
    EXPECT_EQ((Calls{"cell.began", "cell.ended", "cell.click"}), calls);
}

}  // namespace
