/*
 * Checks what a freshly built picker shows: the order of its buttons, which of them are badged as
 * locked, where the cells lie, the tags on the buttons and the marker of a challenge. The tests
 * set the stored keys and the Lib globals first, then call build() and look at the finished lists,
 * so a changed setting needs a new build. The lists run in parallel: button i sits in cell i, and
 * the open items come first, so the badges belong to the last buttons.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PickerStandIns.h"
#include "PickerTestSupport.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

// Both ends are included: names("fresh", 7, 9) gives fresh7, fresh8 and fresh9. With last below
// first the list is empty.
std::vector<std::string> names(const std::string& stem, int first, int last) {
    std::vector<std::string> list;
    for (int n = first; n <= last; ++n) list.push_back(stem + std::to_string(n));
    return list;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The order matters: tests take the first 6 entries as the free styles and the other 10 as the
// locked ones.
const std::vector<std::string> kStyles = {
    "teeth_basic",        "teeth_violet",        "teeth_green",    "teeth_pink",       "teeth_whale",
    "teeth_strawberry",   "teeth_cream",         "teeth_diamond",  "teeth_floweryellow",
    "teeth_diamond_heart", "teeth_princess",     "teeth_seaunicorn", "teeth_starpink", "teeth_greeneddy",
    "teeth_lemon",        "teeth_chestnut"};

}  // namespace

class PickerGridTest : public PickerTest {
protected:
    // Puts a new owner of the kind on stage and returns that kind's picker.
    ItemPickerPopup* build(const std::string& kind) {
        // The owner keeps this lambda, which points back at the fixture, so the fixture has to
        // outlive the owner.
        OwnedPicker made = makeOwnerOf(kind, [this](const std::string& e) { note(e); });
        stage(made.owner);
        return made.picker;
    }
};

TEST_F(PickerGridTest, AFreshInstallPutsTheSixFreeStylesFirstAndBadgesTheRestInRowsOfThree) {
    ItemPickerPopup* picker = build("teeth");
    EXPECT_EQ(buttonNames(picker), kStyles);
    EXPECT_EQ(picker->openNames, std::vector<std::string>(kStyles.begin(), kStyles.begin() + 6));
    EXPECT_EQ(badgeNames(picker), std::vector<std::string>(kStyles.begin() + 6, kStyles.end()));
    ASSERT_EQ(picker->cells.size(), 16u);
    EXPECT_EQ(picker->itemCount, 16);

    // 172-pixel cells in a 600-pixel list: gaps of 21, rows 193 apart, row 0
    // at the top of the 1158-pixel content; the sixth row holds one cell.
    EXPECT_FLOAT_EQ(picker->gap, 21);
    const float xs[] = {107, 300, 493};
    for (size_t i = 0; i < 16; ++i) {
        const Vec2 cell = picker->cells.at(i)->getPosition();
        EXPECT_FLOAT_EQ(cell.x, xs[i % 3]) << i;
        // The first centre is half a cell below the top, 1158 - 86 = 1072, and i / 3 is a
        // whole-number row: i = 15 gives row 5 and 1072 - 965 = 107.
        EXPECT_FLOAT_EQ(cell.y, 1072 - 193.0f * (i / 3)) << i;
        EXPECT_EQ(picker->buttons.at(i)->getPosition(), cell) << i;
    }
    EXPECT_FLOAT_EQ(picker->cells.at(15)->getPositionY(), 107);

    // The badge sits at the button's right edge plus the member's offset.
    Sprite* badge = picker->badges.at(0);
    EXPECT_EQ(badge->getParent(), picker->buttons.at(6));
    EXPECT_EQ(badge->getPosition(), Vec2(140, 5));
    EXPECT_FLOAT_EQ(badge->getScale(), 1);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(picker->buttons.at(i)->getChildByName(kStyles[i]), nullptr);
}

TEST_F(PickerGridTest, StoredUnlocksJoinTheOpenItemsRightAfterTheFreeOnesInListOrder) {
    struct Case {
        const char* kind;
        std::vector<std::string> storedKeys;
        std::vector<std::string> order;
        size_t badges;
    };
    const std::vector<std::string> otherPatterns = {"flowerice", "rainbow", "greendot", "violetdot", "light",
                                                    "icebow",    "jewel",   "universe", "pinksand",  "candy"};
    // Each case spells the order out: six free items, the stored ones, then the rest. The teeth
    // keys are stored with lemon before cream and still come out cream first, so the list's order
    // decides, not the order of storing.
    const std::vector<Case> cases = {
        {"teeth", {"teeth_lemon_teeth_new", "teeth_cream_teeth_new"},
         join({std::vector<std::string>(kStyles.begin(), kStyles.begin() + 6),
               {"teeth_cream", "teeth_lemon", "teeth_diamond", "teeth_floweryellow", "teeth_diamond_heart",
                "teeth_princess", "teeth_seaunicorn", "teeth_starpink", "teeth_greeneddy", "teeth_chestnut"}}),
         8},
        {"fresh", {"fresh10_fresh"}, join({names("fresh", 1, 6), {"fresh10"}, names("fresh", 7, 9),
                                           names("fresh", 11, 15)}),
         8},
        {"glue", join({{"glue7_glue_bandteeth", "glue8_glue_bandteeth", "glue9_glue_bandteeth"},
                       {"glue10_glue_bandteeth", "glue11_glue_bandteeth", "glue12_glue_bandteeth"},
                       {"glue13_glue_bandteeth", "glue14_glue_bandteeth", "glue15_glue_bandteeth"}}),
         names("glue", 1, 15), 0},
        {"colour", {"stars_colorbottle", "bottle2_colorbottle"},
         join({{"bottle4", "bottle9", "bottle24", "bottle38", "bottle45", "bottle53", "stars", "bottle2"},
               otherPatterns,
               {"bottle1", "bottle3"},
               names("bottle", 5, 8),
               names("bottle", 10, 23),
               names("bottle", 25, 37),
               names("bottle", 39, 44),
               names("bottle", 46, 52),
               names("bottle", 54, 68)}),
         71},
        {"sticker", {}, names("sticker", 1, 48), 42},
        {"pencil", {"star_pencil", "pencil8_pencil"},
         join({names("pencil", 1, 6), {"star", "pencil8", "cow", "green", "pink", "snow", "sun", "pencil7",
                                       "pencil9"}}),
         7},
        {"stickerpaint", {}, names("sticker", 1, 99), 93},
        {"item", {"item21_item_char"}, join({names("item", 1, 6), {"item21"}, names("item", 7, 20)}), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this the keys of one case would still be stored in the next.
        freshStore();
        unlockStored(c.storedKeys);
        ItemPickerPopup* picker = build(c.kind);
        EXPECT_EQ(buttonNames(picker), c.order);
        EXPECT_EQ(picker->cells.size(), c.order.size());
        EXPECT_EQ(picker->badges.size(), c.badges);
        // The badges stand for the tail of the order: with 79 colours and 71 badges, the first 8
        // names are the open ones.
        EXPECT_EQ(picker->openNames, std::vector<std::string>(c.order.begin(), c.order.end() - c.badges));
        EXPECT_EQ(picker->openList, picker->openNames);
    }
}

TEST_F(PickerGridTest, ColourAndPencilButtonsCarryTheirTableIndexAsTag) {
    unlockStored({"stars_colorbottle", "bottle2_colorbottle", "star_pencil", "pencil8_pencil"});
    auto* colour = static_cast<PopupColorBottle*>(build("colour"));
    // Tags come from the colour's place in its table and not from the grid: bottle2 has tag 1, yet
    // as the eighth button its index is 7.
    EXPECT_EQ(buttonOf(colour, "bottle2")->getTag(), 1);
    EXPECT_EQ(buttonOf(colour, "bottle68")->getTag(), 67);
    EXPECT_EQ(colour->getTagBottle("stars"), 0);
    EXPECT_EQ(colour->getIndexButton("bottle2"), 7);
    // A name that no button has gives the number of buttons, 68 colours and 11 patterns, so a
    // caller has to check the result before using it as an index.
    EXPECT_EQ(colour->getIndexButton("nothing"), 79);

    auto* pencil = static_cast<PopupPencil*>(build("pencil"));
    EXPECT_EQ(buttonOf(pencil, "star")->getTag(), 4);
    EXPECT_EQ(buttonOf(pencil, "cow")->getTag(), 0);
    EXPECT_EQ(buttonOf(pencil, "pencil8")->getTag(), 7);
    EXPECT_EQ(pencil->getTagPencil("sun"), 0);
}

TEST_F(PickerGridTest, AtHalfScaleTheGridAndTheBadgesShrinkWithTheScreen) {
    Lib::scale_of_sprite = 0.5f;
    auto* fresh = build("fresh");
    EXPECT_FLOAT_EQ(fresh->gap, 10.5f);
    EXPECT_FLOAT_EQ(fresh->scrollDistance, 75);
    // Cell 4 is the middle one of row 1: 43 + 21 + 86 = 150 across, and 139.5 below the top of the
    // 482.5-pixel content.
    EXPECT_FLOAT_EQ(fresh->cells.at(4)->getPositionX(), 43 + 2 * 10.5f + 86);
    EXPECT_FLOAT_EQ(fresh->cells.at(4)->getPositionY(), 482.5f - (43 + 96.5f));
    Button* locked = fresh->buttons.at(6);
    EXPECT_FLOAT_EQ(locked->getScale(), 0.5f * 0.6692f);
    Sprite* badge = fresh->badges.at(0);
    // The badge is a child of the button and inherits its scale, so its own scale has to undo the
    // 0.6692 and leave just the screen's 0.5.
    EXPECT_NEAR(badge->getScale() * locked->getScale(), 0.5f, 1e-5);
    EXPECT_EQ(badge->getPosition(), Vec2(140, 75));
}

TEST_F(PickerGridTest, AFreshenerChallengeOpensTheWantedItemWithAPulsingGuideAndWritesNoKey) {
    Lib::is_achivement = true;
    Lib::kind_of_special = 4;
    Lib::string_compare_fresh = "fresh9";
    auto* fresh = static_cast<PopupFresh*>(build("fresh"));
    EXPECT_EQ(buttonNames(fresh),
              join({names("fresh", 1, 6), {"fresh9"}, names("fresh", 7, 8), names("fresh", 10, 15)}));
    EXPECT_FALSE(fresh->checkVideo("fresh9"));
    EXPECT_EQ(fresh->buttons.at(6)->getChildByName("fresh9"), nullptr) << "no badge";
    // The item is open for the challenge only; a stored key would keep it open afterwards.
    EXPECT_FALSE(stored("fresh9_fresh"));

    ASSERT_NE(fresh->guideMarker, nullptr);
    EXPECT_EQ(fresh->guideMarker->getParent(), fresh->buttons.at(6));
    EXPECT_EQ(fresh->guideMarker->getLocalZOrder(), 100);
    EXPECT_EQ(fresh->guideMarker->getPosition(), Vec2(70, 70));
    // From its first scale it goes to A, then swings between the two
    // absolute scales, 0.5 s each way, for ever.
    seconds(0.6f);
    float low = 10, high = 0;
    for (int frame = 0; frame < 150; ++frame) {
        frames(1);
        low = std::min(low, fresh->guideMarker->getScale());
        high = std::max(high, fresh->guideMarker->getScale());
    }
    EXPECT_NEAR(high, PopupFresh::kGuideScaleA, 1e-4);
    EXPECT_NEAR(low, PopupFresh::kGuideScaleB, 1e-4);

    // Outside the challenge the freshener is locked again.
    Lib::is_achivement = false;
    auto* later = build("fresh");
    EXPECT_TRUE(later->checkVideo("fresh9"));
}

TEST_F(PickerGridTest, AChallengeMarksOnlyThePickerOfItsKindAndOnlyAnItemOfThatPicker) {
    Lib::is_achivement = true;
    Lib::kind_of_special = 5;
    // Both names are set, so only the challenge kind can decide that the glue picker gets the
    // marker and the freshener picker does not.
    Lib::string_compare_glue = "glue12";
    Lib::string_compare_fresh = "fresh9";
    auto* glue = static_cast<PopupGlueBandTeeth*>(build("glue"));
    auto* fresh = static_cast<PopupFresh*>(build("fresh"));
    ASSERT_NE(glue->guideMarker, nullptr);
    EXPECT_EQ(glue->guideMarker->getParent()->getName(), "glue12");
    EXPECT_EQ(glue->buttons.at(6)->getName(), "glue12");
    EXPECT_EQ(fresh->guideMarker, nullptr);
    EXPECT_TRUE(fresh->checkVideo("fresh9"));

    // The kind fits, but the glue picker has no item of this name: no marker, and the order stays
    // untouched.
    Lib::string_compare_glue = "fresh9";
    auto* other = static_cast<PopupGlueBandTeeth*>(build("glue"));
    EXPECT_EQ(other->guideMarker, nullptr);
    EXPECT_EQ(buttonNames(other), names("glue", 1, 15));
}
