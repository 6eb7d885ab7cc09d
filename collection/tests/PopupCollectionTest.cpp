/*
 * Puts the album popup on a test stage and checks what it shows against the global Lib flags and
 * the key-value store. A test usually writes flags and stored counts or keys first, then opens the
 * album, because pictures, badges and sticker lists are built from that state while the album is
 * created and laid out. Layout comes a tenth of a second after staging, so positions are read
 * after time has been run forward. Input, clicks and page turns are then driven through the
 * album's own methods or the input queue, and the results are read from its nodes, the trace of
 * sounds and analytics, or the host state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/Log.h"
#include "collection/AlbumChallenge.h"
#include "collection/PopupCollection.h"
#include "collection/StampLists.h"
#include "core/scene/Sprite.h"
#include "data/AlbumLayout.h"
#include "data/Constants.h"
#include "hostapi/StateRegistry.h"
#include "label/Label.h"
#include "platform/UserDefault.h"
#include "tests/support/StageTest.h"
#include "ui/Button.h"
#include "ui/HBox.h"
#include "ui/PageView.h"

using namespace engine;

class PopupCollectionTest : public StageTest {
protected:
    // The Lib members are globals that outlive a test, so the award, challenge and language flags
    // are put back here. Without this a test that marks an award as just made would change the
    // badges and stamps seen by the next one. The base SetUp has to run first, since the pictures
    // below are written into the environment it prepares.
    void SetUp() override {
        StageTest::SetUp();
        Lib::margin_top = 0;
        Lib::string_language = "en";
        Lib::is_achivement = false;
        Lib::is_done_achivement = false;
        Lib::check_stamp_special = false;
        Lib::check_done_stamp = false;
        Lib::string_key_stamp.clear();
        Lib::string_check_name_tool.clear();
        Lib::kind_of_special = 0;
        Lib::string_compare_brush.clear();
        // 100 x 100 item pictures and 160 x 160 sticker buttons.
        writePicture("images/collectiondoneyet/TISSUE.png", 100, 100);
        // The size matters to the expected numbers below: half of 160 is the 80 in the sticker
        // button's position, and 160 is the height used in the list margin formula.
        writePicture("images/sticker_button_bg.png", 160, 160);
        // Wing positions are a fraction of the badge width, so the badge tests depend on this
        // picture being 120 wide.
        writePicture("images/letter_logo.png", 120, 120);
    }

    // The album on stage, with its layout pass done.
    PopupCollection* openAlbum() {
        // Flags and stored values must be set before this call. The 0.15 s run passes the tenth of
        // a second the album waits before placing its nodes, so callers can read positions
        // straight away.
        PopupCollection* album = PopupCollection::create();
        stage(album);
        runSeconds(0.15f);
        return album;
    }

    static UserDefault* store() { return UserDefault::getInstance(); }

    static Sprite* badgeOf(PopupCollection* album, int index_char) {
        return album->pageNodes(index_char).letter_logo;
    }
    static std::string badgeCount(PopupCollection* album, int index_char) {
        auto* label = dynamic_cast<Label*>(badgeOf(album, index_char)->getChildByTag(2));
        return label ? label->getString() : "<none>";
    }
    static std::string wingPicture(PopupCollection* album, int index_char) {
        auto* wing = dynamic_cast<Sprite*>(badgeOf(album, index_char)->getChildByTag(0));
        if (!wing) return "";
        const std::string path = wing->getTexture() ? wing->getTexture()->getPath() : "";
        return path.substr(path.rfind('/') + 1);
    }
};

TEST_F(PopupCollectionTest, LayoutTableSpotChecks) {
    // The scale is set before the album is created, because the layout multiplies both offsets and
    // sizes by it. A value other than 1 makes a forgotten multiplication show up.
    Lib::scale_of_sprite = 0.5f;
    PopupCollection* album = openAlbum();
    const float s = 0.5f;
    const Vec2 centre(375, 667);
    struct Case {
        const char* what;
        Node* node;
        Vec2 position;
        float scale;
        float rotation;
    };
    AlbumPageNodes& henry = album->pageNodes(0);
    AlbumPageNodes& santa = album->pageNodes(11);
    // Offsets are in design units from the screen centre and shrink with the scale. For HENRY
    // TISSUE the x is 375 - 183 * 0.5 = 283.5, the y is 667 + 452 * 0.5 = 893 and the scale is
    // 0.92 * 0.5 = 0.46. Rotation is not scaled. The rows mix pages and kinds of node, including
    // the last wallpaper row, 32.
    const std::vector<Case> cases = {
        {"HENRY TISSUE", henry.list_button[0], centre + Vec2(-183, 452) * s, 0.92f * s, -5},
        {"HENRY PILER", henry.list_button[9], centre + Vec2(-107, -458) * s, 0.83f * s, -6},
        {"HENRY badge", henry.letter_logo, centre + Vec2(190, -497) * s, s, 3},
        {"SANTA BRACE_FOX", santa.list_button[8], centre + Vec2(48, -457) * s, s, 0},
        {"SANTA badge", santa.letter_logo, centre + Vec2(42, -264) * s, s, 0},
        {"wallpaper row 0", henry.list_sticker_bg[0], centre + Vec2(88, 541) * s, s, 2},
        {"wallpaper row 16", henry.list_sticker_bg[16], centre + Vec2(320, -3) * s, s, 23},
        {"wallpaper row 18", henry.list_sticker_bg[18], centre + Vec2(-90, -90) * s, s, 0},
        {"wallpaper row 32 of KAMI", album->pageNodes(2).list_sticker_bg[32], centre + Vec2(366, -498) * s, s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.node->getPositionX(), c.position.x, 0.01f);
        EXPECT_NEAR(c.node->getPositionY(), c.position.y, 0.01f);
        EXPECT_NEAR(c.node->getScale(), c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(c.node->getRotation(), c.rotation);
    }
    // Every page's buttons are its character's stamp list, named by key, and
    // the table names the same keys.
    for (int i = 0; i < PopupCollection::kPageCount; ++i) {
        AlbumPageNodes& nodes = album->pageNodes(i);
        // This stops the test instead of just recording a failure, because the loop below indexes
        // ten buttons and would read past a shorter list.
        ASSERT_EQ(nodes.list_button.size(), 10u);
        EXPECT_EQ(nodes.list_sticker_bg.size(), 33u);
        for (size_t k = 0; k < 10; ++k)
            EXPECT_EQ(nodes.list_button[k]->getName(), ALBUM_PAGE_LAYOUT[static_cast<size_t>(i)].items[k].stamp_key);
    }
    // The loop compares the buttons with the layout table, so this line ties one of them to the
    // stamp list itself. If the table and the buttons drifted together, the loop alone would still
    // pass.
    EXPECT_EQ(album->pageNodes(3).list_button[1]->getName(), LIST_STAMP_STONE[1]);
}

TEST_F(PopupCollectionTest, LayoutWaitsATenthOfASecond) {
    PopupCollection* album = PopupCollection::create();
    stage(album);
    // No frame has run yet, so the button still has its initial position. A maintainer who moves
    // the layout into create will see this line fail.
    EXPECT_EQ(album->pageNodes(0).list_button[0]->getPosition(), Vec2::ZERO);
    runSeconds(0.12f);
    EXPECT_NE(album->pageNodes(0).list_button[0]->getPosition(), Vec2::ZERO);
}

// The index changes inside the button call, while the page view and the active dot catch up as
// frames run. That is why index_page is read at once and the page view only after a wait.
TEST_F(PopupCollectionTest, PageButtonsWrapAroundAndStopOnceAChallengeStarted) {
    PopupCollection* album = openAlbum();
    album->prevPageviewCollection();
    EXPECT_EQ(album->index_page, 11);
    // Stepping back from page 0 lands on 11, and the animated turn needs this time to finish
    // before the page view reports the new page.
    runSeconds(0.6f);
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 11);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[11]->getPosition());
    // Two steps are made without running frames: 11 wraps to 0, then goes on to 1. The second step
    // counts from the stored index, not from where the page view has visibly arrived.
    album->nextPageviewCollection();
    EXPECT_EQ(album->index_page, 0);
    album->nextPageviewCollection();
    EXPECT_EQ(album->index_page, 1);
    EXPECT_EQ(count("analytics", "PopupCollection_prev_pageview_btn_click"), 1);
    EXPECT_EQ(count("analytics", "PopupCollection_next_pageview_btn_click"), 2);

    album->scrollToPage(7);
    // A direct jump is there after two frames, unlike the animated turn above.
    runFrames(2);
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 7);

    // With this flag down the three calls must do nothing, close included. Comparing the length of
    // the whole trace catches any sound or event, not just the named ones.
    album->check_touch = false;
    const size_t before = traceLines.size();
    album->nextPageviewCollection();
    album->prevPageviewCollection();
    album->closePopupCollection();
    EXPECT_EQ(album->index_page, 7);
    EXPECT_EQ(traceLines.size(), before) << "no click, no event";
}

// A stamp is shown earned when its key, character name plus stamp name, is stored as true. The
// exception is the stamp granted a moment ago, which keeps its unearned picture even though the
// store already says true.
TEST_F(PopupCollectionTest, StampPicturesFollowTheStoredKeysAndTheAwardJustMade) {
    store()->setBoolForKey("HENRY_TISSUE", true);
    store()->setBoolForKey("HENRY_VAACUM", true);
    store()->setBoolForKey("STONE_TISSUE", true);
    Lib::index_of_char = 0;
    Lib::string_key_stamp = "VAACUM";  // just granted, not owned before
    Lib::check_done_stamp = false;
    PopupCollection* album = openAlbum();
    // Slots differ from page to page: TISSUE is slot 0 for HENRY but slot 6 for STONE, so the slot
    // numbers below cannot be shared between pages.
    auto picture = [album](int page, size_t slot) {
        return static_cast<Button*>(album->pageNodes(page).list_button[slot])->getNormalTextureName();
    };
    EXPECT_EQ(picture(0, 0), "images/collectiondone/TISSUE.png");
    // HENRY_VAACUM is stored as true, yet the key matches the fresh award for character 0 and
    // check_done_stamp is false, so the picture stays unearned.
    EXPECT_EQ(picture(0, 5), "images/collectiondoneyet/VAACUM.png");
    EXPECT_EQ(picture(0, 1), "images/collectiondoneyet/DENTALDRILL1.png");
    EXPECT_EQ(picture(3, 6), "images/collectiondone/TISSUE.png");

    // Owned before: shown earned; on another page the same key shows earned.
    Lib::check_done_stamp = true;
    EXPECT_TRUE(album->checkStampDone(0, "VAACUM"));
    Lib::check_done_stamp = false;
    store()->setBoolForKey("STONE_VAACUM", true);
    // The award belongs to character 0, so the same key on page 3 is judged by the store alone.
    EXPECT_TRUE(album->checkStampDone(3, "VAACUM"));
    // In a challenge the challenged key is the one just granted.
    Lib::is_achivement = true;
    // During a challenge this name takes the place of string_key_stamp. TISSUE is now held back
    // although it is stored, and VAACUM, still in string_key_stamp, counts as earned.
    Lib::string_check_name_tool = "TISSUE";
    EXPECT_FALSE(album->checkStampDone(0, "TISSUE"));
    EXPECT_TRUE(album->checkStampDone(0, "VAACUM"));
}

// The shown number is the stored count, less one when the award has just been made, then held
// between 0 and 99. The wings follow the shown number: none below 20, then a new picture at 20, 50
// and 99. So a stored 21 with a fresh award shows 20 with the first wings, and 120 gives 119,
// shown as 99.
TEST_F(PopupCollectionTest, BadgeCountsAndWings) {
    struct Case {
        int count;
        bool award_now;
        const char* shown;
        const char* wing;
        bool visible;
        bool flapping;
    };
    // The rows sit on both sides of each threshold: 19 and 20, 49 and 50, 98 and 99. In the award
    // rows the wings exist but stay still, while without an award they are already moving.
    const std::vector<Case> cases = {
        {0, false, "0", "", false, false},
        {-5, false, "0", "", false, false},  // a damaged store
        {19, false, "19", "", true, false},
        {20, false, "20", "small_wing_1.png", true, true},
        {49, false, "49", "small_wing_1.png", true, true},
        {50, false, "50", "small_wing_2.png", true, true},
        {98, false, "98", "small_wing_2.png", true, true},
        {99, false, "99", "small_wing_3.png", true, true},
        {100, false, "99", "small_wing_3.png", true, true},
        {250, false, "99", "small_wing_3.png", true, true},
        {1, true, "0", "", false, false},
        {21, true, "20", "small_wing_1.png", true, false},
        {51, true, "50", "small_wing_2.png", true, false},
        {120, true, "99", "small_wing_3.png", true, false},
    };
    PopupCollection* album = openAlbum();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        store()->setIntegerForKey("KAMI_STAMP", c.count);
        // Index 2 is KAMI, the name passed below. The award flags apply to the current character,
        // so another index here would leave the count undiminished in the award rows.
        Lib::index_of_char = 2;
        Lib::is_done_achivement = c.award_now;
        Lib::check_stamp_special = c.award_now;
        // A fresh badge for each row keeps the label and wings of the previous row from being
        // found by tag.
        Sprite* badge = Sprite::create("images/letter_logo.png");
        album->setActionForLetterLogo(badge, "KAMI");
        auto* label = dynamic_cast<Label*>(badge->getChildByTag(2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        // Children are found by tag: 0 is one wing, 1 its mirrored twin and 2 the count label. The
        // twin is checked for the horizontal flip because both wings use the same picture.
        auto* wing = dynamic_cast<Sprite*>(badge->getChildByTag(0));
        EXPECT_EQ(wing != nullptr, c.wing[0] != '\0');
        if (wing) {
            EXPECT_NE(wing->getTexture()->getPath().find(c.wing), std::string::npos);
            EXPECT_TRUE(dynamic_cast<Sprite*>(badge->getChildByTag(1))->isFlippedX());
            // For the 120 wide badge this is 8.16.
            EXPECT_FLOAT_EQ(wing->getPositionX(), 0.068f * 120);
        }
        // Visibility follows the shown number, so a stored 1 with a fresh award shows 0 and stays
        // hidden until the award has been presented.
        EXPECT_EQ(badge->isVisible(), c.visible);
        if (wing) {
            EXPECT_EQ(wing->getNumberOfRunningActions() > 0, c.flapping);
        }
    }
}

// Stickers are stored as a count under the name plus _NUMBER_STICKER, and as names under the name
// plus a number from 1. The four characters cover a first sticker just awarded, several stickers,
// none, and a negative count.
TEST_F(PopupCollectionTest, StickerButtonAndListFromStoredStickers) {
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", 1);
    store()->setStringForKey("HENRY_1", "BATMAN");
    store()->setIntegerForKey("VICKY_NUMBER_STICKER", 3);
    for (int k = 1; k <= 3; ++k) store()->setStringForKey("VICKY_" + std::to_string(k), "PIG");
    store()->setStringForKey("VICKY_MAIN_STICKER", "PIG");
    store()->setIntegerForKey("STONE_NUMBER_STICKER", -2);  // a damaged store
    Lib::index_of_char = 0;
    Lib::is_done_achivement = true;  // HENRY's first sticker was just awarded
    // The capture has to exist before the album opens, since the lines of interest are logged
    // while the lists are built.
    LogCapture logs;
    PopupCollection* album = openAlbum();
    // HENRY has one sticker, but it is the one just awarded, so the button stays hidden. His list
    // is built all the same, as the size check further down shows.
    EXPECT_FALSE(album->pageNodes(0).button_sticker->isVisible());
    EXPECT_TRUE(album->pageNodes(1).button_sticker->isVisible());
    EXPECT_FALSE(album->pageNodes(2).button_sticker->isVisible()) << "no sticker";
    EXPECT_FALSE(album->pageNodes(3).button_sticker->isVisible()) << "a count below 1";
    EXPECT_TRUE(album->list_list_view[3]->getItems().empty());
    // A picture path with nothing between the folder and the extension would mean a list item was
    // made from an empty sticker name.
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("small/.png"), std::string::npos) << line;
    // Every page's sticker button sits where HENRY's does.
    const Vec2 henry(10 + 80, 1334 - (80 + 3));
    EXPECT_EQ(album->pageNodes(0).button_sticker->getPosition(), henry);
    EXPECT_EQ(album->pageNodes(5).button_sticker->getPosition(), henry);
    EXPECT_EQ(album->list_list_view[7]->getPosition(), Vec2(henry.x, henry.y - 215));
    EXPECT_EQ(album->list_bg_list_view[7]->getPosition(), Vec2(henry.x, henry.y - 192));

    EXPECT_EQ(album->list_list_view[0]->getItems().size(), 1u);
    // The margin formula divides by the item count less one, so a single item needs its own case,
    // and the result is 0.
    EXPECT_FLOAT_EQ(album->list_list_view[0]->getItemsMargin(), 0);
    EXPECT_EQ(album->list_list_view[1]->getItems().size(), 3u);
    EXPECT_EQ(album->list_list_view[1]->getItems().at(0)->getName(), "PIG");
    // The first item carries tag 1, not 0, in step with stored sticker names that are numbered
    // from 1.
    EXPECT_EQ(album->list_list_view[1]->getItems().at(0)->getTag(), 1);
    // At scale 1 the drawn and the laid-out heights agree: 13 apart.
    EXPECT_FLOAT_EQ(album->list_list_view[1]->getItemsMargin(), 13);
    // Without a main sticker the wallpaper exists but is hidden.
    EXPECT_FALSE(album->pageNodes(0).list_sticker_bg[0]->isVisible());
    EXPECT_TRUE(album->pageNodes(1).list_sticker_bg[0]->isVisible());
}

// A stored count is limited to the number of stickers in the game before the list is built, so the
// largest int does not become that many items. One above the limit checks the nearest edge, and
// the smallest int gives an empty list. No sticker names are stored, which shows that places are
// counted even when they hold nothing.
TEST_F(PopupCollectionTest, AStoredStickerCountBeyondTheGamesStickersShowsEveryPlaceOnce) {
    const int most = StampLists::mostStickers();
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", std::numeric_limits<int>::max());
    store()->setIntegerForKey("VICKY_NUMBER_STICKER", most + 1);
    store()->setIntegerForKey("KAMI_NUMBER_STICKER", std::numeric_limits<int>::min());
    PopupCollection* album = openAlbum();
    EXPECT_EQ(album->list_list_view[0]->getItems().size(), static_cast<size_t>(most));
    EXPECT_EQ(album->list_list_view[1]->getItems().size(), static_cast<size_t>(most));
    EXPECT_TRUE(album->list_list_view[2]->getItems().empty());
}

TEST_F(PopupCollectionTest, StickerListMarginAtAScaleBelowOne) {
    Lib::scale_of_sprite = 0.5f;
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", 3);
    // The album is not staged and no time is run: the margin is already set when create returns,
    // ahead of the delayed layout. With three items the expected value is 6.5 - 120 = -113.5,
    // negative because nodes are laid out at full height but drawn at half.
    PopupCollection* album = PopupCollection::create();
    // 13 s - N h (1 - s) / (N - 1) with h = 160.
    EXPECT_FLOAT_EQ(album->list_list_view[0]->getItemsMargin(), 13 * 0.5f - 3 * 160 * 0.5f / 2);
}

TEST_F(PopupCollectionTest, TitleLabelsSitOnTheStickerButtonLineAndDropForSomeLanguages) {
    for (const char* language : {"en", "tr", "cn"}) {
        SCOPED_TRACE(language);
        Lib::string_language = language;
        PopupCollection* album = openAlbum();
        Label* name = album->pageNodes(2).label_name;
        Label* collection = album->pageNodes(2).label_collection;
        EXPECT_EQ(name->getString(), "KAMI -");
        // The labels are on page 2 while the height comes from page 0's sticker button, so this
        // also checks that the title line is shared between pages.
        const float y = album->pageNodes(0).button_sticker->getPositionY();
        EXPECT_FLOAT_EQ(name->getPositionY(), y);
        // The second label sits lower by 8 for tr and by 13 for cn; en stays on the line.
        const float drop = std::string(language) == "tr" ? 8 : std::string(language) == "cn" ? 13 : 0;
        EXPECT_FLOAT_EQ(collection->getPositionY(), y - drop);
        const float t = name->getContentSize().width + collection->getContentSize().width + 18;
        EXPECT_FLOAT_EQ(collection->getPositionX() - name->getPositionX(), t);
        // The next language needs a new stage and freshly loaded pictures and labels, so the
        // running scene and the caches are dropped before the loop goes round.
        Director::getInstance()->reset();
        clearCaches();
    }
}

// There are two followers of the page view with different rules. The index is re-read a while
// after a touch ends, and the dot tracks whatever page is showing.
TEST_F(PopupCollectionTest, ASwipeKeepsThePageIndexAndTheDotFollowsThePageView) {
    PopupCollection* album = openAlbum();
    auto* input = Director::getInstance()->getInputQueue();
    input->touchDown(1, Vec2(600, 300));
    runFrames(1);
    // Ten moves of 50, one per frame, carry the finger from 600 to 100. Handing the moves over
    // frame by frame makes it a drag, and going left brings in the next page.
    for (int x = 550; x >= 100; x -= 50) {
        input->touchMove(1, Vec2(static_cast<float>(x), 300));
        runFrames(1);
    }
    input->touchUp(1, Vec2(100, 300));
    runFrames(1);
    EXPECT_EQ(album->index_page, 0) << "re-read only 0.5 s after the touch";
    runSeconds(0.55f);
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 1);
    EXPECT_EQ(album->index_page, 1);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[1]->getPosition());

    // A turn by code moves the dot within a quarter second, not the index.
    album->page_view->scrollToPage(5, 0);
    runSeconds(0.3f);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[5]->getPosition());
    EXPECT_EQ(album->index_page, 1);
}

TEST_F(PopupCollectionTest, CloseReachesOnlyTheOwnerTheSceneIdNames) {
    PopupCollection* album = openAlbum();
    // Its parent is a bare scene, not the class any id names: only the click.
    for (int id : {1, 11, 5}) {
        SCOPED_TRACE(id);
        Lib::id_scene = static_cast<SceneId>(id);
        Lib::is_playing_game = id == 5;
        // Clearing the trace for each id makes the single click below belong to this round alone.
        traceLines.clear();
        album->closePopupCollection();
        EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
        EXPECT_EQ(count("analytics", "close"), 0);
    }
}

TEST_F(PopupCollectionTest, ItsPageIsInTheHostStateWhileItIsOnStage) {
    PopupCollection* album = openAlbum();
    album->nextPageviewCollection();
    const std::string state = StateRegistry::toJson();
    // One step from page 0 gives 1. The key and the comma after it are part of the match, so a
    // value such as 10 would not pass.
    EXPECT_NE(state.find(R"("PopupCollection::index_page":1,)"), std::string::npos) << state;
    EXPECT_NE(state.find(R"("PopupCollection::kind_of_stage":999,)"), std::string::npos) << state;
    // Leaving the stage has to take the provider out of the registry; otherwise the host would go
    // on asking a popup that is gone.
    album->removeFromParent();
    EXPECT_FALSE(StateRegistry::hasProvider("PopupCollection"));
}
