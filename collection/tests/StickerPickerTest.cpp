/*
 * Drives the album's sticker lists through a real PopupCollection: filling them from the store,
 * opening and closing them, and choosing a sticker by touch. SetUp writes the owned stickers
 * first, then builds the album and scrolls to KAMI's page, so each test starts with that list
 * filled and closed. The waits between checks step over the opening scroll and the backdrop's
 * fade, which run at the same time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/PopupCollection.h"
#include "collection/StickerPicker.h"
#include "core/scene/Sprite.h"
#include "platform/UserDefault.h"
#include "tests/support/StageTest.h"
#include "ui/ListView.h"

using namespace engine;

namespace {

// KAMI's place in LIST_CHARACTER. The same number selects the page, the list and its backdrop, and
// is the tag on every item.
const int kKami = 2;
// The order matters: PIG is stored as KAMI_1 and WHALE as KAMI_5, so WHALE becomes item 4, the
// last in the list.
const std::vector<std::string> kOwned = {"PIG", "DOG", "FROG", "ELF", "WHALE"};

}  // namespace

// KAMI owns five stickers, more than the list shows at once.
class StickerPickerTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Lib::margin_top = 0;
        Lib::string_language = "en";
        Lib::is_achivement = false;
        Lib::is_done_achivement = false;
        Lib::check_stamp_special = false;
        Lib::string_key_stamp.clear();
        Lib::string_check_name_tool.clear();
        writePicture("images/sticker_button_bg.png", 90, 90);
        writePicture("images/sticker_list_view_bg.png", 120, 400);
        // The count and the names go in before the album is created, since the lists are filled
        // from the store.
        store()->setIntegerForKey("KAMI_NUMBER_STICKER", static_cast<int>(kOwned.size()));
        for (size_t i = 0; i < kOwned.size(); ++i)
            store()->setStringForKey("KAMI_" + std::to_string(i + 1), kOwned[i]);
        album = PopupCollection::create();
        stage(album);
        album->scrollToPage(kKami);
        runSeconds(0.15f);
    }

    ListView* list() const { return album->list_list_view[kKami]; }
    Sprite* backdrop() const { return album->list_bg_list_view[kKami]; }
    static UserDefault* store() { return UserDefault::getInstance(); }

    PopupCollection* album = nullptr;
};

TEST_F(StickerPickerTest, ListHoldsTheOwnedStickersFromTheStore) {
    // Stops the test on a wrong count, so that getItem below is not asked for an item that is
    // missing.
    ASSERT_EQ(kOwned.size(), list()->getItems().size());
    for (size_t i = 0; i < kOwned.size(); ++i) {
        EXPECT_EQ(kOwned[i], list()->getItem(static_cast<long>(i))->getName());
        EXPECT_EQ(kKami, list()->getItem(static_cast<long>(i))->getTag());
    }
    EXPECT_TRUE(album->list_list_view[0]->getItems().empty()) << "HENRY owns none";
}

TEST_F(StickerPickerTest, ButtonOpensAndClosesTheListAndScrollsOnlyTheFirstTime) {
    album->showListSticker("KAMI");
    EXPECT_EQ(kKami, album->index_list_view);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(album->list_check_list_view[kKami]);
    runSeconds(0.06f);
    EXPECT_TRUE(list()->isAutoScrolling()) << "the first opening scrolls to the last sticker";
    const float inner = list()->getInnerContainerSize().height;
    // Items stand 103 px apart, measured down from the top of the inner container, and 45 is half
    // of the 90 px button picture. Item 0 is therefore at inner - 45 and item 1 at inner - 148.
    for (long i = 0; i < 2; ++i)
        EXPECT_EQ(Vec2(45, inner - (45 + 103 * static_cast<float>(i))), list()->getItem(i)->getPosition()) << i;
    runSeconds(0.3f);
    EXPECT_EQ(255, backdrop()->getOpacity());
    runSeconds(1);
    EXPECT_FALSE(list()->isAutoScrolling());
    EXPECT_GT(list()->getScrolledPercentVertical(), 0);

    album->showListSticker("KAMI");
    // The list hides at once while its backdrop still fades, so the opacity is read 0.3 s later.
    EXPECT_FALSE(list()->isVisible());
    runSeconds(0.3f);
    EXPECT_EQ(0, backdrop()->getOpacity());

    // Moves the list away from where the first scroll left it; otherwise a second scroll to the
    // end could go unnoticed.
    list()->jumpToTop();
    album->showListSticker("KAMI");
    EXPECT_TRUE(list()->isVisible());
    runSeconds(0.06f);
    EXPECT_FALSE(list()->isAutoScrolling()) << "reopening keeps the list where it is";
    runSeconds(0.3f);
    EXPECT_EQ(255, backdrop()->getOpacity());
}

TEST_F(StickerPickerTest, TappedStickerBecomesTheMainStickerAndTheWallpaper) {
    album->showListSticker("KAMI");
    // Gives the opening scroll time to bring the last sticker into view. The touch point is
    // computed from its position afterwards, so it must not be taken earlier.
    runSeconds(1.2f);
    Widget* whale = list()->getItem(4);
    const Size size = whale->getContentSize();
    const Vec2 at = whale->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));

    Director::getInstance()->getInputQueue()->touchDown(1, at);
    runFrames(1);
    EXPECT_EQ("", store()->getStringForKey("KAMI_MAIN_STICKER", "")) << "stored when the touch ends";
    // Uses the same touch id and point as the press, so the two make one tap without a drag.
    Director::getInstance()->getInputQueue()->touchUp(1, at);
    runFrames(1);

    EXPECT_EQ("WHALE", store()->getStringForKey("KAMI_MAIN_STICKER", ""));
    for (Sprite* sprite : album->pageNodes(kKami).list_sticker_bg) {
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ("images/stickerachivement/small/WHALE.png", sprite->getResourceName());
    }
    EXPECT_FALSE(album->pageNodes(0).list_sticker_bg.front()->isVisible()) << "other pages keep theirs";
    EXPECT_TRUE(list()->isVisible()) << "the list stays open";
}

TEST_F(StickerPickerTest, StoredNameThatLeavesTheFolderIsRefused) {
    const std::vector<Sprite*>& wallpaper = album->pageNodes(kKami).list_sticker_bg;
    const std::string before = wallpaper.front()->getResourceName();
    // Goes straight to the picker with a name that would climb out of the picture folder. The
    // sprite must keep both its old picture and its hidden state.
    StickerPicker::changeBgTextureSticker(wallpaper, "../../secret");
    EXPECT_EQ(before, wallpaper.front()->getResourceName());
    EXPECT_FALSE(wallpaper.front()->isVisible());
    EXPECT_TRUE(logged("Sticker name ../../secret refused: \"..\" in path"));
}

TEST_F(StickerPickerTest, UnknownCharacterOpensNothing) {
    // PETER has a stamp list but no entry in LIST_CHARACTER, so no page or list index belongs to
    // the name.
    album->showListSticker("PETER");
    for (ListView* each : album->list_list_view) EXPECT_FALSE(each->isVisible());
}
