/*
 * Checks the scrolling of a picker's list: how far the first scroll goes and when it starts, and
 * how list and scroll knob follow each other. The scroll tests set up keys, challenge and scale,
 * build a picker and compare both the computed percentage and the place the list has reached once
 * enough time has passed. The knob tests share a shown tooth-style picker whose first scroll is
 * already over, so each starts with list and knob at the top. Percentages run from 0 at the top to
 * 100 at the bottom.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PickerStandIns.h"
#include "PickerTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

// The suffix is part of the stored key and differs by picker: sticker7 is sticker7_sticker_teeth
// in one and sticker7_sticker_paint in another.
std::vector<std::string> keys(const std::string& stem, int first, int last, const std::string& suffix) {
    std::vector<std::string> list;
    for (int n = first; n <= last; ++n) list.push_back(stem + std::to_string(n) + suffix);
    return list;
}

}  // namespace

class PickerScrollTest : public PickerTest {
protected:
    ItemPickerPopup* build(const std::string& kind) {
        OwnedPicker made = makeOwnerOf(kind, [this](const std::string& e) { note(e); });
        stage(made.owner);
        return made.picker;
    }
};

TEST_F(PickerScrollTest, TheFirstScrollGoesToTheRowsOfStoredUnlocksOrToTheChallengeItem) {
    struct Case {
        const char* name;
        const char* kind;
        std::vector<std::string> storedKeys;
        int challengeKind;  // 0: none
        const char* wanted;
        float scale;
        // The computed value, which may exceed 100; the list itself stops at 100.
        double percent;
    };
    const std::vector<std::string> allStyles = {
        "teeth_cream_teeth_new",    "teeth_diamond_teeth_new",    "teeth_floweryellow_teeth_new",
        "teeth_diamond_heart_teeth_new", "teeth_princess_teeth_new", "teeth_seaunicorn_teeth_new",
        "teeth_starpink_teeth_new", "teeth_greeneddy_teeth_new",  "teeth_lemon_teeth_new",
        "teeth_chestnut_teeth_new"};
    // Whole rows of three stored unlocks set the distance, as a share of what the list can scroll:
    // 10 styles give 3 rows, 3 * 193 / 343 or about 169 %, and 2 styles give none, which leaves
    // 0.1. The glue picker starts two rows further down. A challenge item instead has its row
    // measured against the whole content height, so the ninth freshener gives 2 * 193 / 965, or 40
    // %.
    const std::vector<Case> cases = {
        {"styles, nothing unlocked", "teeth", {}, 0, "", 1, 0.1},
        {"styles, all unlocked", "teeth", allStyles, 0, "", 1, 3 * 193.0 / 343 * 100},
        {"styles, all unlocked, half scale", "teeth", allStyles, 0, "", 0.5f, 3 * 193.0 / 343 * 100},
        {"styles, two unlocked", "teeth", {"teeth_lemon_teeth_new", "teeth_cream_teeth_new"}, 0, "", 1, 0.1},
        {"fresheners, nothing unlocked", "fresh", {}, 0, "", 1, 0.1},
        {"fresheners, challenge on the ninth", "fresh", {}, 4, "fresh9", 1, 2 * 193.0 / 965 * 100},
        {"fresheners, challenge on the ninth, half scale", "fresh", {}, 4, "fresh9", 0.5f, 40},
        {"fresheners, challenge on no freshener", "fresh", {}, 4, "glue3", 1, 0.1},
        {"fresheners, a glue challenge", "fresh", {}, 5, "fresh9", 1, 0.1},
        {"glues, nothing unlocked", "glue", {}, 0, "", 1, 2 * 193.0 / 150 * 100},
        {"glues, all open", "glue", keys("glue", 7, 15, "_glue_bandteeth"), 0, "", 1, 100},
        {"glues, three unlocked", "glue", keys("glue", 7, 9, "_glue_bandteeth"), 0, "", 1, 3 * 193.0 / 150 * 100},
        {"glues, challenge on the ninth", "glue", {}, 5, "glue9", 1, 40},
        {"glues, a freshener challenge", "glue", {}, 4, "glue9", 1, 2 * 193.0 / 150 * 100},
        {"colours, nothing unlocked", "colour", {}, 0, "", 1, 0.1},
        {"colours, a pattern and a colour unlocked", "colour", {"stars_colorbottle", "bottle2_colorbottle"}, 0, "",
         1, 0.1},
        {"tooth stickers, three unlocked", "sticker", keys("sticker", 7, 9, "_sticker_teeth"), 0, "", 1,
         195.0 * 100 / 2305},
        {"pencils, nothing unlocked", "pencil", {}, 0, "", 1, 0.1},
        {"pencils, three unlocked", "pencil", {"cow_pencil", "pencil7_pencil", "pencil9_pencil"}, 0, "", 1, 130},
        {"photo stickers, three unlocked", "stickerpaint", keys("sticker", 7, 9, "_sticker_paint"), 0, "", 1,
         195.0 * 100 / 5653},
        {"accessories, three unlocked", "item", keys("item", 7, 9, "_item_char"), 0, "", 1, 193.0 * 100 / 536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        unlockStored(c.storedKeys);
        // Window and sprites shrink together, so the half-scale cases expect the same percentages
        // as those at full scale.
        Lib::scale_of_sprite = c.scale;
        Lib::window_object = Size(750 * c.scale, 1334 * c.scale);
        Lib::is_achivement = c.challengeKind != 0;
        Lib::kind_of_special = c.challengeKind;
        Lib::string_compare_fresh = c.wanted;
        Lib::string_compare_glue = c.wanted;
        ItemPickerPopup* picker = build(c.kind);
        EXPECT_NEAR(picker->firstScrollPercent(), c.percent, 1e-3);

        // The tooth-style, freshener and glue lists scroll by themselves half a
        // second after the build; the others wait for their scene's first show.
        const bool byItself = std::string("teeth fresh glue").find(c.kind) != std::string::npos;
        // Half a second of waiting and half a second of scrolling, with 0.1 s to spare.
        seconds(1.1f);
        ScrollView* list = picker->scrollView;
        if (!byItself) {
            EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0) << "no scroll before the first show";
            picker->initScrollView();
            seconds(0.6f);
        }
        // The engine clamps what lies beyond the bottom.
        EXPECT_NEAR(list->getScrolledPercentVertical(), std::min(c.percent, 100.0), 0.05);
    }
}

TEST_F(PickerScrollTest, TheFirstScrollTakesHalfASecondAndShowingAgainDoesNotScroll) {
    unlockStored(keys("item", 7, 9, "_item_char"));
    auto* item = static_cast<PopupItemForChar*>(build("item"));
    item->setVisible(true);
    item->firstShown = true;
    item->initScrollView();
    seconds(0.2f);
    const float early = item->scrollView->getScrolledPercentVertical();
    // After 0.2 s the list is on its way to 36 %: it has left the top but has not jumped to the
    // end.
    EXPECT_GT(early, 1);
    EXPECT_LT(early, 35);
    seconds(0.4f);
    EXPECT_NEAR(item->scrollView->getScrolledPercentVertical(), 193.0 * 100 / 536, 0.05);

    // A place other than the first scroll's target, so that a second scroll would show up.
    item->scrollView->jumpToPercentVertical(80);
    item->setVisible(false);
    item->setVisible(true);
    seconds(1);
    EXPECT_NEAR(item->scrollView->getScrolledPercentVertical(), 80, 0.05);
}

class PickerKnobTest : public PickerScrollTest {
protected:
    void SetUp() override {
        PickerScrollTest::SetUp();
        picker = build("teeth");
        picker->setVisible(true);
        seconds(1);  // past the first scroll, to 0.1 %
        // The knob hangs 0.1 % of its way, 0.714, below 998, which shows that the first scroll has
        // ended and cannot disturb a test.
        EXPECT_NEAR(knobY(), 998 - 714 * 0.001f, 0.01);
        picker->scrollView->jumpToTop();
    }
    float knobY() const { return picker->knob->getPositionY(); }
    float listPercent() const { return picker->scrollView->getScrolledPercentVertical(); }

    ItemPickerPopup* picker = nullptr;
};

TEST_F(PickerKnobTest, TheKnobRunsFromTheTopOfTheBarToNearItsBottom) {
    // Bar at the panel's centre plus (316, -21); 780-pixel bar, 80-pixel knob.
    EXPECT_EQ(picker->scrollBar->getPosition(), Vec2(691, 646));
    EXPECT_FLOAT_EQ(picker->knobTop, 998);
    EXPECT_FLOAT_EQ(picker->knobBottom, 284);
    EXPECT_FLOAT_EQ(picker->knobTravel, 714);
    EXPECT_EQ(picker->knobPosition, Vec2(691, 998));
    // 6 rows of 193 make 1158 pixels of content, 343 more than the list shows.
    EXPECT_FLOAT_EQ(picker->scrollDistance, 343);
    EXPECT_FLOAT_EQ(knobY(), 998);
}

TEST_F(PickerKnobTest, DraggingTheKnobScrollsTheListAndStopsAtBothEnds) {
    struct Step {
        float toY;
        float knob;
        float percent;
    };
    // The percentage is the knob's way down from 998 over its travel of 714: at 641 that is 357 /
    // 714, or 50 %.
    const Step steps[] = {
        {641, 641, 50},       // half way
        {2000, 998, 0},       // above the top
        {10, 284, 100},       // below the bottom
        {819.5f, 819.5f, 25}, // a quarter of the way down
    };
    Vec2 at = picker->knob->getPosition();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.toY);
        drag(at, Vec2(at.x + 40, step.toY));
        EXPECT_FLOAT_EQ(picker->knob->getPositionX(), 691) << "the knob keeps to the bar";
        EXPECT_NEAR(knobY(), step.knob, 0.01);
        EXPECT_NEAR(listPercent(), step.percent, 0.01);
        // A drag past an end leaves the knob short of the finger, so the next one has to start
        // from where the knob really is.
        at = picker->knob->getPosition();
    }
}

TEST_F(PickerKnobTest, MovingTheListMovesTheKnobAndABounceLeavesItAtTheEnd) {
    picker->scrollView->jumpToPercentVertical(25);
    EXPECT_NEAR(knobY(), 998 - 714 * 0.25f, 0.01);
    picker->scrollView->jumpToBottom();
    EXPECT_NEAR(knobY(), 284, 0.01);

    // The container lies at y = -343 when the list is at its top and at 0 at its bottom, so these
    // two places are 57 and 30 pixels outside.
    picker->scrollView->setInnerContainerPosition(Vec2(0, -400));  // past the top
    EXPECT_FLOAT_EQ(knobY(), 998);
    picker->scrollView->setInnerContainerPosition(Vec2(0, 30));  // past the bottom
    EXPECT_FLOAT_EQ(knobY(), 284);

    // Dragging the list itself down past its top: the knob stays at the top.
    picker->scrollView->jumpToTop();
    const Vec2 inList = picker->scrollView->convertToWorldSpace(Vec2(300, 400));
    InputQueue* input = Director::getInstance()->getInputQueue();
    input->touchDown(1, inList);
    frames(1);
    input->touchMove(1, inList + Vec2(0, -120));
    frames(1);
    // Makes sure the list really was pulled beyond its top, or the knob check after it would prove
    // nothing.
    EXPECT_LT(picker->scrollView->getInnerContainerPosition().y, -343);
    EXPECT_FLOAT_EQ(knobY(), 998);
    input->touchUp(1, inList + Vec2(0, -120));
    seconds(0.5f);
    EXPECT_NEAR(listPercent(), 0, 0.01);
    EXPECT_FLOAT_EQ(knobY(), 998);
}

TEST_F(PickerKnobTest, AShownPickerTakesEveryTouchAndAHiddenOneNone) {
    int reached = 0;
    auto* probe = EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [&reached](Touch*, Event*) {
        ++reached;
        return true;
    };
    // The probe counts only the touches that the picker lets through to it.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);

    const Vec2 corner(10, 10);  // the dimmer, outside the panel
    tapAt(corner);
    tapAt(picker->knob->getPosition());
    EXPECT_EQ(reached, 0);

    picker->setVisible(false);
    tapAt(corner);
    drag(picker->knob->getPosition(), Vec2(691, 400));
    // One for the tap and one for the drag, which counts once because only its beginning is noted.
    EXPECT_EQ(reached, 2);
    EXPECT_FLOAT_EQ(knobY(), 998) << "a hidden knob does not move";
    EXPECT_NEAR(listPercent(), 0, 0.01);
}
