/*
 * Tests the achievement board, which shows stamp marks for the characters on two pages and leads
 * to the album. One group checks what is drawn, comparing marks, buttons and dots with computed
 * positions; another checks the page number, which the board holds apart from the page view and
 * which changes before the view has moved. The rest checks the ways out, which depend on
 * Lib::id_scene, Lib::is_playing_game and the board's parent. Positions are right only after a
 * layout pass, so tests run two frames before reading them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "frontend/ChooseChar.h"
#include "hostapi/StateRegistry.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using namespace engine;

class PopupAchivementTest : public RewardTest {
protected:
    // The portraits are 200 by 240, and the mark positions tested below are measured from half
    // that width.
    void SetUp() override {
        RewardTest::SetUp();
        Lib::is_playing_game = false;
        for (const std::string& name : LIST_CHARACTER)
            writePicture("images/popupachivement/" + name + ".png", 200, 240);
    }

    // A board on stage with its buttons placed.
    PopupAchivement* openBoard() {
        PopupAchivement* board = PopupAchivement::create();
        show(board);
        runFrames(2);
        return board;
    }

    // Stores the stamps with indices first to first + count - 1 as earned; the range must lie
    // inside the list.
    static void earn(const std::string& name, const std::vector<std::string>& stamps, int first, int count) {
        for (int i = first; i < first + count; ++i)
            store()->setBoolForKey(name + "_" + stamps[static_cast<size_t>(i)], true);
    }

    static Vec2 dotPosition(PopupAchivement* board, int page) {
        return board->getPageDots().at(static_cast<size_t>(page))->getPosition();
    }
};

// Each case gives a character some stamps and checks the marks on its button: ten "off" marks in
// any case, as many "on" marks as stamps earned, and a cup at ten. PRINCESS and SANTA use their
// own pictures and a different inset.
TEST_F(PopupAchivementTest, MarksCountEarnedStampsInSlotOrderWithOneCupAtTen) {
    struct Case {
        const char* name;
        const std::vector<std::string>& stamps;
        int first;  // earned: stamps first .. first + earned - 1 of the list
        int earned;
        const char* off;
        const char* on;
        float inset;
    };
    const std::vector<Case> cases = {
        {"HENRY", LIST_STAMP_HENRY, 0, 0, "star_off.png", "star_on.png", 67},
        // Whichever seven: the last seven of the list fill the first seven slots.
        {"VICKY", LIST_STAMP_VICKY, 3, 7, "star_off.png", "star_on.png", 67},
        {"KAMI", LIST_STAMP_KAMI, 0, 10, "star_off.png", "star_on.png", 67},
        {"PRINCESS", LIST_STAMP_PRINCESS, 0, 10, "crown_off.png", "crown_on.png", 82},
        {"SANTA", LIST_STAMP_SANTA, 0, 10, "sock_off.png", "sock_on.png", 62},
    };
    for (const Case& c : cases) earn(c.name, c.stamps, c.first, c.earned);
    // A stamp of another character's list earns nothing here.
    store()->setBoolForKey("HENRY_" + LIST_STAMP_KAMI[0], true);
    // Counted after the stamps are stored, so that the comparison at the end covers the board's
    // own work.
    const int writes = storeWrites();
    PopupAchivement* board = openBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = board->getCharacterButton(c.name);
        ASSERT_NE(button, nullptr);
        const std::vector<Sprite*> off = spritesShowing(button, c.off);
        const std::vector<Sprite*> on = spritesShowing(button, c.on);
        ASSERT_EQ(off.size(), 10u);
        ASSERT_EQ(on.size(), static_cast<size_t>(c.earned));
        for (int slot = 0; slot < 10; ++slot) {
            // Two rows of five, 57 apart. Slot 7 with inset 67 is the third of the lower row: x =
            // 100 - 67 + 57 * 2 = 147, y = 35.
            const float x = 100 - c.inset + 57 * static_cast<float>(slot % 5);
            const Vec2 expected(x, slot < 5 ? 68 : 35);
            EXPECT_EQ(off[static_cast<size_t>(slot)]->getPosition(), expected) << "slot " << slot;
            // An "on" mark lies exactly over its "off" mark, and the marks fill from slot 0
            // whichever stamps were earned.
            if (slot < c.earned) {
                EXPECT_EQ(on[static_cast<size_t>(slot)]->getPosition(), expected) << "slot " << slot;
            }
        }
        // Nine stamps or fewer give no cup; ten give one cup and one effect behind the same
        // condition.
        const size_t cups = c.earned == 10 ? 1 : 0;
        ASSERT_EQ(spritesShowing(button, "images/achivement_cup.png").size(), cups);
        ASSERT_EQ(spritesShowing(button, "images/achivement_effect2.png").size(), cups);
        if (cups) {
            Sprite* cup = spritesShowing(button, "images/achivement_cup.png")[0];
            EXPECT_EQ(cup->getPosition(), Vec2(184, 127));
            EXPECT_EQ(cup->getRotation(), 10);
        }
    }
    // The board never writes the store.
    EXPECT_EQ(storeWrites(), writes);
}

TEST_F(PopupAchivementTest, GridPageButtonsAndDotsFollowTheDesign) {
    // Scale and ad height are set before the board is created, and values other than 1 and 0 show
    // that both enter the layout.
    Lib::scale_of_sprite = 0.5f;
    Lib::ads_height = 20;
    PopupAchivement* board = PopupAchivement::create();
    show(board);
    // Until the layout pass every button sits at its page's origin.
    EXPECT_EQ(board->getCharacterButton("KAMI")->getPosition(), Vec2(0, 0));
    runFrames(2);
    // The columns stand 224 scaled pixels from the centre: 375 - 112 = 263 and 375 + 112 = 487.
    const float left = 375 - 224 * 0.5f;
    const float right = 375 + 224 * 0.5f;
    // Row heights are fractions of the window height; at 1334 they come out as 780 and 345.
    const float upper = 1334 * 780.f / 1334;
    const float lower = 1334 * 345.f / 1334;
    // Positions count from the page, not from the stage, so FOXY, the first of page 1, has the
    // same place as HENRY on page 0.
    const std::vector<std::pair<const char*, Vec2>> cells = {
        {"HENRY", {left, upper}}, {"VICKY", {375, upper}}, {"KAMI", {right, upper}},   {"STONE", {left, lower}},
        {"DINAH", {375, lower}},  {"BARRY", {right, lower}}, {"FOXY", {left, upper}}, {"SANTA", {right, lower}}};
    for (const auto& cell : cells)
        EXPECT_EQ(board->getCharacterButton(cell.first)->getPosition(), cell.second) << cell.first;
    EXPECT_EQ(board->getCharacterButton("FOXY")->getParent(), board->getPageView()->getItem(1));
    // The ad height comes off the top: 1334 - (30 + 20) = 1284.
    EXPECT_EQ(board->getBackButton()->getPosition(), Vec2(30, 1334 - (30 + 20)));
    EXPECT_EQ(board->getPrevButton()->getPosition(), Vec2(375 - 100.5f, 63));
    EXPECT_EQ(board->getNextButton()->getPosition(), Vec2(375 + 100.5f, 63));
    // The dots are 32 apart with the second one at the centre, so the pair is not centred as a
    // whole.
    EXPECT_EQ(dotPosition(board, 0), Vec2(375 - 32, 63));
    EXPECT_EQ(dotPosition(board, 1), Vec2(375, 63));
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 0));
    EXPECT_EQ(board->getCharacterButton("NOBODY"), nullptr);
}

TEST_F(PopupAchivementTest, PageButtonsWrapAroundAndTheDotFollows) {
    PopupAchivement* board = openBoard();
    // From page 0 the previous page is the last one, page 1; the next one from there is page 0
    // again.
    board->prevPageviewChar();
    EXPECT_EQ(board->getPage(), 1);
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 1));
    runSeconds(0.5f);
    // The board's number and dot changed at once, while the page view scrolls and is asked after
    // half a second.
    EXPECT_EQ(board->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_NE(StateRegistry::toJson().find(R"("PopupAchivement::current_page":1)"), std::string::npos);
    board->nextPageviewChar();
    EXPECT_EQ(board->getPage(), 0);
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 0));
    runSeconds(0.5f);
    EXPECT_EQ(board->getPageView()->getCurrentPageIndex(), 0);
    // A page turned by touch is taken up by the page event.
    board->getPageView()->scrollToPage(1, 0);
    // The view was moved directly, past the board's own methods, so the new number can have come
    // from the event alone.
    EXPECT_EQ(board->getPage(), 1);
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 1));
    // Turning pages, by button or by touch, reports no analytics event.
    EXPECT_TRUE(events().empty());
}

TEST_F(PopupAchivementTest, ScrollToPageJumpsAFrameLaterAndClampsStrayPages) {
    PopupAchivement* board = openBoard();
    board->scrollToPage(1);
    EXPECT_EQ(board->getPage(), 1);
    // The view still stands on the old page: the jump waits for the next frame, while getPage()
    // answers with the new page already.
    EXPECT_EQ(board->getPageView()->getCurrentPageIndex(), 0);
    runFrames(2);
    EXPECT_EQ(board->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 1));
    // Pages run from 0 to 1, so 5 becomes 1 and -1 becomes 0.
    board->scrollToPage(5);
    EXPECT_EQ(board->getPage(), 1);
    board->scrollToPage(-1);
    EXPECT_EQ(board->getPage(), 0);
    runFrames(2);
    EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, 0));
    // Stepping on after a clamped request shows that the stray number itself was not kept.
    board->nextPageviewChar();
    EXPECT_EQ(board->getPage(), 1);
}

// The owner turns the board to the page of the album's character: page / 6.
TEST_F(PopupAchivementTest, CharacterSelectionOpensTheBoardOnTheAlbumCharactersPage) {
    writeChooserSkeletons();
    Scene* scene = ChooseChar::createScene();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    auto* screen = static_cast<ChooseChar*>(scene->getChildren().at(0));
    PopupAchivement* board = screen->getBoard();
    // Index divided by six gives the page: BARRY at 5 stays on page 0 and FOXY at 6 is on page 1.
    // STONE comes last so that the board also has to turn back from page 1.
    const std::vector<std::pair<const char*, int>> cases = {
        {"HENRY", 0}, {"BARRY", 0}, {"FOXY", 1}, {"SANTA", 1}, {"STONE", 0}};
    for (const auto& c : cases) {
        board->goToAchivementChar(c.first);
        // The board hides while the album is open and comes back when the album closes, turned to
        // the album's character.
        EXPECT_FALSE(board->isVisible());
        runFrames(2);
        screen->getAlbum()->closePopupCollection();
        EXPECT_TRUE(board->isVisible());
        runFrames(2);
        EXPECT_EQ(board->getPage(), c.second) << c.first;
        EXPECT_EQ(board->getPageView()->getCurrentPageIndex(), c.second) << c.first;
        EXPECT_EQ(board->getActiveDot()->getPosition(), dotPosition(board, c.second)) << c.first;
    }
    // Closing hides the board and keeps it open for the next time.
    board->closePopupAchivement();
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(board->isOpen());
    screen->popupAchivement();
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->getPage(), 0);
}

// Inside a mini-game the board's way out is character selection, and it can be used once. The
// later calls repeat both ways out to show that the first use is final.
TEST_F(PopupAchivementTest, MiniGameRoadLeavesForCharacterSelectionOnce) {
    Lib::is_playing_game = true;
    OwnerGame* game = startOwner();
    game->showPopupCollection();
    PopupAchivement* board = game->getPopupAchivement();
    ASSERT_NE(board, nullptr);
    board->goToAchivementChar("IRIS");
    EXPECT_EQ(events().back(), "minigame_go_to_achivement_click");
    board->closePopupAchivement();
    // Unlike on the character selection screen, closing here ends the board for good.
    EXPECT_FALSE(board->isOpen());
    board->closePopupAchivement();
    board->goToAchivementChar("IRIS");
    // Counted after all four calls, so the second close and the second tap have added neither a
    // scene change nor an event.
    EXPECT_EQ(count("scene", "\"scene\":\"ChooseChar\""), 1);
    EXPECT_EQ(count("scene", "\"transition\":\"fadeTiles\""), 1);
    EXPECT_EQ(count("analytics", "minigame_go_to_achivement_click"), 1);
    // A character tap clicks even when it is ignored; a spent close is silent.
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 3);
}

TEST_F(PopupAchivementTest, OtherScenesOrOwnersGetNothingButTheCharacterClick) {
    struct Case {
        int id_scene;
        bool playing;
        int clicks;
    };
    // Not a scene that owns a board; character selection's id with a plain
    // layer for a parent (its close clicks too); a mini-game's id with no
    // mini-game; the photo studio's id with another parent (its close is
    // silent). A wrong parent for an owner's id is logged as dropped.
    for (const Case& c : std::vector<Case>{{7, false, 1}, {1, false, 2}, {1, true, 1}, {11, false, 1}}) {
        Lib::id_scene = static_cast<SceneId>(c.id_scene);
        Lib::is_playing_game = c.playing;
        PopupAchivement* board = openBoard();
        // Trace and log are cleared after the board is on stage, so that each case counts its own
        // calls and nothing left by the case before.
        traceLines.clear();
        log.clear();
        board->goToAchivementChar("MARY");
        // The mini-game case skips the close, so its one click is from the character tap.
        if (c.id_scene != 1 || !c.playing) board->closePopupAchivement();
        EXPECT_TRUE(board->isVisible());
        EXPECT_TRUE(events().empty()) << c.id_scene;
        EXPECT_TRUE(sceneChanges().empty()) << c.id_scene;
        EXPECT_EQ(count("audio", "sounds/click.mp3"), c.clicks) << c.id_scene;
        // Ids 1 and 11 belong to scenes that own a board, and a parent of the wrong type is
        // logged. Id 7 has no owner to look for and stays silent in the log.
        EXPECT_EQ(logged("call dropped"), c.id_scene == 1 || c.id_scene == 11) << c.id_scene;
    }
}

// The board covers the whole stage while visible, so that a tap beside its buttons does not reach
// the screen behind it.
TEST_F(PopupAchivementTest, AVisibleBoardSwallowsEveryTouchAHiddenOneNone) {
    int below = 0;
    Node* under = Node::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    under->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
    // The listening node goes on stage first and the board after it, which puts the board on top
    // for drawing and for touches.
    Scene* scene = show(under);
    PopupAchivement* board = PopupAchivement::create();
    scene->addChild(board);
    runFrames(2);
    tapAt(Vec2(600, 900));
    EXPECT_EQ(below, 0);
    // Still in the scene, but hidden. The same tap must now arrive, and a count of exactly 1 also
    // confirms that the first one never got through.
    board->setVisible(false);
    tapAt(Vec2(600, 900));
    EXPECT_EQ(below, 1);
}
