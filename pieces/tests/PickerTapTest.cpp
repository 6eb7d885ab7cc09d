/*
 * Taps the cells and buttons of pickers that stand in an owner on stage, and compares what they
 * sound, log and ask of that owner with an exact, ordered list. The helper shown() builds owner
 * and picker, runs a second of frames, shows the picker and empties the journal, so a test reads
 * just what its own taps caused. Keys that open locked items must be stored before the picker is
 * built. Choosing an open item hides the picker, so tests that tap again call setVisible(true)
 * first.
 */
#include <string>
#include <vector>

#include "PickerStandIns.h"
#include "PickerTestSupport.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

}  // namespace

class PickerTapTest : public PickerTest {
protected:
    // The picker of a kind, shown, in its owner on stage.
    ItemPickerPopup* shown(const std::string& kind) {
        // The callback writes the owner's calls into the same journal that the trace listener
        // fills, so an owner call and a click sound keep the order in which they happened.
        OwnedPicker made = makeOwnerOf(kind, [this](const std::string& e) { note(e); });
        stage(made.owner);
        ItemPickerPopup* picker = made.picker;
        // Lets the list's first scroll end; one still running could move a cell between the moment
        // it is measured and the moment it is tapped.
        seconds(1);
        picker->setVisible(true);
        // Cleared last, after setVisible, so that nothing logged while building or showing the
        // picker counts as part of a tap.
        journal.clear();
        return picker;
    }
};

TEST_F(PickerTapTest, EachPickerSoundsLogsAndCallsItsOwnerInItsOwnOrder) {
    struct Case {
        const char* kind;
        const char* tap;  // "close" for the close button
        Journal expected;
    };
    // The order within a row is what is tested. Fresh and glue click before their event, colour,
    // pencil and item send the event first, a tooth style clicks twice, and stickerpaint makes no
    // click. Closing differs too: teeth and stickerpaint close silently. Swapping two steps in a
    // handler fails here although the same things still happen.
    const std::vector<Case> cases = {
        {"teeth", "teeth_whale", {"click", "click", "teethWhale"}},
        {"teeth", "close", {"closePopupTeethSticker"}},
        {"fresh", "fresh2", {"click", "event PopupFresh_fresh_fresh2_click", "fresh fresh2"}},
        {"fresh", "close", {"click", "closePopupFresh"}},
        {"glue", "glue3", {"click", "event PopupGlueBandTeeth_glue_glue3_click", "glue glue3"}},
        {"glue", "close", {"click", "closePopupGlue"}},
        {"colour", "bottle24", {"event PopupColorBottle_color_bottle24_click", "click", "bottle 237 37 36"}},
        {"colour", "bottle2", {"event PopupColorBottle_color_bottle2_click", "click", "bottle 210 208 161"}},
        {"colour", "bottle68", {"event PopupColorBottle_color_bottle68_click", "click", "bottle 0 0 0"}},
        {"colour", "stars", {"event PopupColorBottle_partern_stars_click", "click", "bottleParttern stars"}},
        {"colour", "close", {"click", "closePopupColorBottle"}},
        {"sticker", "sticker3", {"click", "sticker sticker3"}},
        {"sticker", "close", {"click", "closePopupSticker"}},
        {"pencil", "pencil2", {"event PopupPencil_pencil_pencil2_click", "click", "pencil 235 4 4"}},
        {"pencil", "pencil9", {"event PopupPencil_pencil_pencil9_click", "click", "pencil 0 255 8"}},
        {"pencil", "snow",
         {"event PopupColorBottle_pencil_partern_snow_click", "click", "pencilParttern 32 117 255 snow"}},
        {"pencil", "close", {"click", "closePopupPencil"}},
        {"stickerpaint", "sticker4", {"sticker sticker4"}},
        {"stickerpaint", "close", {"closePopupStickerPaint"}},
        {"item", "item2", {"event PopupItemForChar_item_item2_click", "click", "item2", "closePopupItemForChar"}},
        {"item", "close", {"click", "closePopupItemForChar"}},
    };
    // Stored before the loop because shown() builds the pickers inside it. The rows for these
    // items describe what an open item does, not a locked one.
    unlockStored({"bottle2_colorbottle", "bottle68_colorbottle", "stars_colorbottle", "pencil9_pencil",
                  "snow_pencil"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.tap);
        ItemPickerPopup* picker = shown(c.kind);
        if (std::string(c.tap) == "close") {
            tapAt(centreOf(picker->closeButton));
        } else {
            tapItem(picker, c.tap);
        }
        EXPECT_EQ(journal, c.expected);
        // Holds for choosing and closing alike. The item picker is the one whose owner gets two
        // calls for a choice: the item's name, then the close.
        EXPECT_FALSE(picker->isVisible()) << "the owner hid it";
    }
}

TEST_F(PickerTapTest, EveryOpenToothStyleCallsItsOwnSetterOnce) {
    const std::vector<std::pair<std::string, std::string>> styles = {
        {"teeth_basic", "teethBasic"},          {"teeth_violet", "teethViolet"},
        {"teeth_green", "teethGreen"},          {"teeth_pink", "teethPink"},
        {"teeth_whale", "teethWhale"},          {"teeth_strawberry", "teethStrawberry"},
        {"teeth_cream", "teethCream"},          {"teeth_diamond", "teethDiamond"},
        {"teeth_floweryellow", "teethFlowerYellow"}, {"teeth_diamond_heart", "teethDiamondHeart"},
        {"teeth_princess", "teethPrincess"},    {"teeth_seaunicorn", "teethSeaunicorn"},
        {"teeth_starpink", "teethStarpink"},    {"teeth_greeneddy", "teethGreeneddy"},
        {"teeth_lemon", "teethLemon"},          {"teeth_chestnut", "teethChestnut"}};
    // The key is the style's name plus a suffix: teeth_cream becomes teeth_cream_teeth_new. All
    // the styles get one, so none can take the locked path below.
    for (const auto& style : styles) unlockStored({style.first + "_teeth_new"});
    auto* teeth = static_cast<PopupTeethSticker*>(shown("teeth"));
    for (const auto& style : styles) {
        SCOPED_TRACE(style.first);
        // One picker serves the whole loop and the previous choice hid it, so it is shown again
        // before the journal is emptied.
        teeth->setVisible(true);
        journal.clear();
        tapItem(teeth, style.first);
        EXPECT_EQ(journal, (Journal{"click", "click", style.second}));
        EXPECT_EQ(teeth->currentName, style.first);
        EXPECT_FALSE(teeth->currentLocked);
    }
}

TEST_F(PickerTapTest, LockedTapsAreLoggedWhereOpenOnesAreAndStickersStayQuiet) {
    // Without a video: the tap's own feedback, then the no-video notice; a
    // locked colour is neither painted nor handed to the pencil.
    struct Case {
        const char* kind;
        const char* item;
        Journal expected;
    };
    // Against the open rows of the first test, the feedback stays and showPopupFailAds takes the
    // place of the owner's item call: glue7 clicks and logs just as glue3 does. The exception is
    // teeth, where a locked style clicks once instead of twice.
    const std::vector<Case> cases = {
        {"teeth", "teeth_cream", {"click", "showPopupFailAds"}},
        {"glue", "glue7", {"click", "event PopupGlueBandTeeth_glue_glue7_click", "showPopupFailAds"}},
        {"colour", "flowerice", {"event PopupColorBottle_partern_flowerice_click", "click", "showPopupFailAds"}},
        {"colour", "bottle1", {"event PopupColorBottle_color_bottle1_click", "click", "showPopupFailAds"}},
        {"sticker", "sticker7", {"click", "showPopupFailAds"}},
        {"pencil", "pencil7", {"event PopupPencil_pencil_pencil7_click", "click", "showPopupFailAds"}},
        {"stickerpaint", "sticker7", {"showPopupFailAds"}},
        {"item", "item7", {"event PopupItemForChar_item_item7_click", "click", "showPopupFailAds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.item);
        ItemPickerPopup* picker = shown(c.kind);
        tapItem(picker, c.item);
        Journal seen;
        // Asking for an ad logs analytics events of its own, which are dropped here. The rfind at
        // position 0 is a prefix test, so anything starting with "event show_ads" goes, while
        // "event ads_rewarded" must match as a whole.
        for (const std::string& e : journal)
            if (e.rfind("event show_ads", 0) != 0 && e != "event ads_rewarded") seen.push_back(e);
        EXPECT_EQ(seen, c.expected);
        // A refused tap is remembered as locked and leaves the list open, but no name waits, so a
        // later payout has nothing to unlock here.
        EXPECT_TRUE(picker->currentLocked);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->pendingName, "");
    }
}

TEST_F(PickerTapTest, OnlyTheEndOfATouchCounts) {
    auto* fresh = static_cast<PopupFresh*>(shown("fresh"));
    Button* button = buttonOf(fresh, "fresh2");
    for (auto type : {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                      Widget::TouchEventType::CANCELED}) {
        // Called directly because tapAt and drag send whole touches and cannot deliver one chosen
        // event type by itself.
        fresh->setFresh(button, type);
    }
    auto* pencil = static_cast<PopupPencil*>(shown("pencil"));
    pencil->onButtonChosenPencil(buttonOf(pencil, "pencil1"), Widget::TouchEventType::CANCELED);
    EXPECT_TRUE(journal.empty());

    // A touch that drags the list is cancelled for the button under it.
    tapItem(pencil, "pencil1");
    journal.clear();
    pencil->setVisible(true);
    // The tap above has scrolled pencil1 into view, so its centre is measured where it now stands.
    // The drag then travels 150 pixels in ten steps of 15.
    const Vec2 at = centreOf(buttonOf(pencil, "pencil1"));
    drag(at, at + Vec2(0, -150));
    EXPECT_TRUE(journal.empty());
}

TEST_F(PickerTapTest, TheWornGlassesAndTheWornHatEachMarkTheirCell) {
    unlockStored({"item19_item_char"});
    auto* item = static_cast<PopupItemForChar*>(shown("item"));
    EXPECT_FALSE(item->glassesMarker->isVisible());
    EXPECT_FALSE(item->hatMarker->isVisible());
    EXPECT_FALSE(item->removeGlassButton->isVisible());
    EXPECT_EQ(item->glassesMarker->getLocalZOrder(), 5);
    EXPECT_EQ(item->removeHatButton->getLocalZOrder(), 15);
    // The marker shares the scrolled container with the cells, so it moves with the list and its
    // position can be compared directly with a button's.
    EXPECT_EQ(item->glassesMarker->getParent(), item->scrollView->getInnerContainer());

    // item5 and item19 are both glasses, so the second choice must move the one glasses marker to
    // the new cell. item2, further down, is a hat and has to leave that marker alone.
    tapItem(item, "item5");
    item->setVisible(true);
    tapItem(item, "item19");
    const Vec2 cell19 = buttonOf(item, "item19")->getPosition();
    EXPECT_TRUE(item->glassesMarker->isVisible());
    EXPECT_EQ(item->glassesMarker->getPosition(), cell19);
    EXPECT_EQ(item->removeGlassButton->getPosition(), cell19 + Vec2(62, 62));
    EXPECT_FALSE(item->hatMarker->isVisible());

    item->setVisible(true);
    tapItem(item, "item2");
    EXPECT_TRUE(item->hatMarker->isVisible());
    EXPECT_TRUE(item->glassesMarker->isVisible());
    EXPECT_EQ(item->hatMarker->getPosition(), buttonOf(item, "item2")->getPosition());

    item->setVisible(true);
    journal.clear();
    tapItem(item, "item19");  // brings the glasses' cell into view
    // The tap on item19 chose the glasses again and closed the list, so the picker is shown once
    // more and the journal emptied before the remove button is tapped.
    item->setVisible(true);
    journal.clear();
    tapAt(centreOf(item->removeGlassButton));
    // Taking an accessory off is a single owner call, with no click and no close, and it touches
    // the marker of its own group alone.
    EXPECT_EQ(journal, (Journal{"removeItemGlass"}));
    EXPECT_FALSE(item->glassesMarker->isVisible());
    EXPECT_FALSE(item->removeGlassButton->isVisible());
    EXPECT_TRUE(item->hatMarker->isVisible());

    journal.clear();
    // Called directly, so the list need not be scrolled back to the hat's cell.
    item->removeItemHat();
    EXPECT_EQ(journal, (Journal{"removeItemHat"}));
    EXPECT_FALSE(item->hatMarker->isVisible());
    EXPECT_FALSE(item->removeHatButton->isVisible());
}

TEST_F(PickerTapTest, EveryOpenAccessoryWearsItsOwnNumber) {
    std::vector<std::string> keys;
    // Items 1 to 6 are open without a key; the other fifteen get theirs here, before the picker is
    // built.
    for (int n = 7; n <= 21; ++n) keys.push_back("item" + std::to_string(n) + "_item_char");
    unlockStored(keys);
    auto* item = static_cast<PopupItemForChar*>(shown("item"));
    for (int n = 1; n <= 21; ++n) {
        const std::string name = "item" + std::to_string(n);
        SCOPED_TRACE(name);
        item->setVisible(true);
        journal.clear();
        tapItem(item, name);
        // Entries 0 and 1 are the event and the click, so the item's name is entry 2. The
        // assertion stops the test before a shorter journal is indexed.
        ASSERT_GE(journal.size(), 3u);
        EXPECT_EQ(journal[2], name);
        const bool glasses = PopupItemForChar::isGlasses(name);
        // The six numbers are spelled out so that a change in isGlasses is noticed. Its answer
        // then picks the marker to check: item19 moves the glasses marker, item20 the hat marker.
        EXPECT_EQ(glasses, n == 1 || n == 5 || n == 7 || n == 9 || n == 19 || n == 21);
        Sprite* marker = glasses ? item->glassesMarker : item->hatMarker;
        EXPECT_EQ(marker->getPosition(), buttonOf(item, name)->getPosition());
    }
}

TEST_F(PickerTapTest, APickerWhoseParentIsNoOwnerDropsItsCalls) {
    auto* loose = PopupFresh::create();
    // The scene itself becomes the picker's parent, so there is no owner to receive calls.
    stage(loose);
    seconds(1);
    loose->setVisible(true);
    tapItem(loose, "fresh2");
    tapAt(centreOf(loose->closeButton));
    // The sound and the event of the tap still happen, and the last click belongs to the close
    // button. With no owner to hide it, the picker is still open for that second tap.
    EXPECT_EQ(journal, (Journal{"click", "event PopupFresh_fresh_fresh2_click", "click"}));
}
