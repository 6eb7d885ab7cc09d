/*
 * Checks that a PageView turns by code and by swipe, and reports a turn once it lands on a
 * different page. SetUp fills the view with three pages and records the current index at each
 * event; tests start a turn, run the frames it takes, then compare the record with the container's
 * offset. Some tests put buttons on the pages to see who gets which touch events. The last test
 * drives a lone RadioButton through the director without the fixture.
 */
#include <cmath>

#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/PageView.h"
#include "ui/RadioButton.h"
#include "UiFixture.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Three 600 x 300 pages in a 600 x 300 view at (75, 500).
class PageViewFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = PageView::create();
        view->setContentSize(Size(600, 300));
        view->setPosition(75, 500);
        layer->addChild(view);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(600, 300));
            view->addPage(page);
        }
        // Added after the pages, so nothing reported while they go in can reach turns.
        view->addEventListener([this](Ref*, PageView::EventType) {
            turns.push_back("turned to " + std::to_string(view->getCurrentPageIndex()));
        });
    }
    // Page i is shown at x = -600 i.
    float x() const { return view->getInnerContainerPosition().x; }
    // Rounds instead of truncating: a float quotient just under a whole number, such as 14.9999,
    // would otherwise lose a frame.
    int turnFrames() const { return static_cast<int>(std::lround(PageView::DEFAULT_TURN_TIME / 0.02f)); }

    PageView* view = nullptr;
    Calls turns;
};

TEST_F(PageViewFixture, PagesStandOneViewWidthApart) {
    EXPECT_EQ(Size(1800, 300), view->getInnerContainerSize());
    EXPECT_EQ(Vec2(1200, 0), view->getItem(2)->getPosition());
    EXPECT_EQ(0, view->getCurrentPageIndex());
}

TEST_F(PageViewFixture, AnAnimatedTurnReportsWhenItLandsAndOnlyOnAnotherPage) {
    // Posted into a frame, the turn begins with the next one, which lets the test name the exact
    // landing frame.
    duringFrame([this] { view->scrollToPage(1); });
    EXPECT_EQ(1, view->getCurrentPageIndex());  // heading there
    frames(turnFrames() - 1);
    EXPECT_TRUE(turns.empty());
    frames(1);
    EXPECT_EQ((Calls{"turned to 1"}), turns);
    EXPECT_FLOAT_EQ(-600, x());

    view->scrollToPage(1);
    frames(turnFrames() + 2);
    EXPECT_EQ(1u, turns.size());  // landed where it already was
}

TEST_F(PageViewFixture, AZeroTimeTurnReportsBeforeItReturnsAndIndexesAreClamped) {
    view->scrollToPage(2, 0);
    EXPECT_EQ((Calls{"turned to 2"}), turns);
    EXPECT_FLOAT_EQ(-1200, x());
    // 7 is clamped to page 2, already the current one, so there is no second report; -3 below is
    // clamped to 0 and does turn.
    view->scrollToPage(7, 0);
    EXPECT_EQ(1u, turns.size());
    view->setCurrentPageIndex(-3);
    EXPECT_EQ((Calls{"turned to 2", "turned to 0"}), turns);
}

TEST_F(PageViewFixture, ATurnOverwrittenByAnotherReportsOnlyWhereItLands) {
    view->scrollToPage(1);
    frames(5);
    // Replaces the turn to page 1 while it is under way. Page 0 is where the view began, so
    // landing there is no change and neither turn reports.
    view->scrollToPage(0);
    frames(turnFrames() + 1);
    EXPECT_TRUE(turns.empty());
    EXPECT_FLOAT_EQ(0, x());
}

TEST_F(PageViewFixture, ASwipeOfAFifthOfThePageTurnsItAndAShorterOneSnapsBack) {
    // A fifth of 600 is 120: this 150 turns the page, the 100 below snaps back and the 130 after
    // it turns to page 0 again.
    drag(Vec2(600, 650), Vec2(600 - 150, 650));
    frames(turnFrames());
    EXPECT_EQ((Calls{"turned to 1"}), turns);
    EXPECT_FLOAT_EQ(-600, x());

    drag(Vec2(300, 650), Vec2(300 + 100, 650));  // less than 120
    frames(turnFrames());
    EXPECT_EQ(1u, turns.size());
    EXPECT_FLOAT_EQ(-600, x());

    drag(Vec2(200, 650), Vec2(200 + 130, 650));
    frames(turnFrames());
    EXPECT_EQ((Calls{"turned to 1", "turned to 0"}), turns);

    drag(Vec2(200, 650), Vec2(500, 650));  // nothing before page 0
    frames(turnFrames());
    EXPECT_EQ(2u, turns.size());
    EXPECT_FLOAT_EQ(0, x());
}

TEST_F(PageViewFixture, WithTouchOffOnlyCodeTurnsThePagesAndThePagesWidgetsStillTakeTouches) {
    view->setTouchEnabled(false);
    RadioButton* tapArea = RadioButton::create();
    tapArea->setContentSize(Size(200, 200));
    // The middle of page 0 is at (375, 650) on screen, so the area spans x 275 to 475 and the
    // drag, ending at x 200, leaves it.
    tapArea->setPosition(300, 150);
    tapArea->setOpacity(0);
    view->getItem(0)->addChild(tapArea);
    Calls taps;
    tapArea->addTouchEventListener([&taps](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) taps.push_back("began");
    });
    drag(Vec2(375, 650), Vec2(200, 650));
    frames(turnFrames());
    EXPECT_TRUE(turns.empty());
    EXPECT_FLOAT_EQ(0, x());
    EXPECT_EQ((Calls{"began"}), taps);
    EXPECT_TRUE(tapArea->isSelected() == false);  // the drag ended outside it
}

TEST_F(PageViewFixture, ASwipeStartingOnAPageButtonTurnsThePageAndTheViewSeesItsEnd) {
    picture("stamp.png", 200, 200);
    Button* stamp = Button::create("stamp.png");
    stamp->setPosition(300, 150);
    view->getItem(0)->addChild(stamp);
    Calls calls;
    stamp->addTouchEventListener([&calls](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) calls.push_back("stamp.ended");
        if (type == Widget::TouchEventType::CANCELED) calls.push_back("stamp.canceled");
    });
    view->addTouchEventListener([&calls](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) calls.push_back("view.ended");
    });
    // The stamp travels 200 left with the page, so the finger lifts over its centre at x 175: the
    // cancel comes from the swipe, not from lifting outside. The view hears of the end first.
    drag(Vec2(375, 650), Vec2(175, 650));
    frames(turnFrames());
    EXPECT_EQ((Calls{"view.ended", "stamp.canceled"}), calls);
    EXPECT_EQ((Calls{"turned to 1"}), turns);

    calls.clear();
    // Zero time puts page 0, and the stamp with it, back at (375, 650) before the tap.
    view->scrollToPage(0, 0);
    tap(375, 650);
    EXPECT_EQ((Calls{"view.ended", "stamp.ended"}), calls);
}

TEST_F(PageViewFixture, ButtonsOnPagesOutOfViewTakeNoTaps) {
    picture("stamp.png", 200, 200);
    Button* stamp = Button::create("stamp.png");
    stamp->setPosition(300, 150);
    view->getItem(1)->addChild(stamp);  // right of the view
    bool tapped = false;
    stamp->addClickEventListener([&tapped](Ref*) { tapped = true; });
    // The stamp's place while page 0 is shown: x 975, past the view's right edge at 675.
    tap(375 + 600, 650);
    EXPECT_FALSE(tapped);
    view->scrollToPage(1, 0);
    tap(375, 650);
    EXPECT_TRUE(tapped);
}

TEST_F(PageViewFixture, RemovingPagesKeepsTheIndexInRange) {
    view->scrollToPage(2, 0);
    // Removing the current last page makes the one before it current, at x -600. Once no page is
    // left the index is -1, and a later scrollToPage keeps it so.
    view->removePageAtIndex(2);
    EXPECT_EQ(1, view->getCurrentPageIndex());
    EXPECT_FLOAT_EQ(-600, x());
    view->removeAllPages();
    EXPECT_EQ(-1, view->getCurrentPageIndex());
    view->scrollToPage(0);  // nothing to turn to
    EXPECT_EQ(-1, view->getCurrentPageIndex());
}

TEST(RadioButtonAlone, ATapSelectsOnceAndSetSelectedIsSilent) {
    // Plain widget logic, no frame loop needed beyond the dispatcher's.
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    RadioButton* radio = RadioButton::create();
    radio->setContentSize(Size(50, 50));
    radio->setPosition(100, 100);
    scene->addChild(radio);
    director->runWithScene(scene);
    // The scene gets a frame of its own before any input, as in UiFixture::SetUp.
    director->mainLoop();
    int selected = 0;
    radio->addEventListener([&selected](RadioButton*, RadioButton::EventType type) {
        if (type == RadioButton::EventType::SELECTED) ++selected;
    });
    // Down and up are queued for the same frame. The second tap meets a radio button that is
    // already selected; it stays selected and sends no SELECTED event.
    for (int i = 0; i < 2; ++i) {
        director->getInputQueue()->touchDown(1, Vec2(100, 100));
        director->getInputQueue()->touchUp(1, Vec2(100, 100));
        director->mainLoop();
    }
    EXPECT_EQ(1, selected);
    EXPECT_TRUE(radio->isSelected());
    radio->setSelected(false);
    EXPECT_EQ(1, selected);
    // There is no fixture TearDown here, and the director is shared, so the test has to reset it
    // for those that follow.
    director->reset();
}

}  // namespace
