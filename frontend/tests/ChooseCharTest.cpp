/*
 * Drives the character selection screen through its public calls and simulated touches, then
 * checks the scene changes, tracked events and animations that follow. Lib fields are static and
 * steer how the screen starts, so a test that needs a certain start sets them before open(). Time
 * moves only when a test runs frames, which lets the checks fall just before and just after a
 * delay ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Random.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "core/events/EventDispatcher.h"
#include "frontend/ChooseChar.h"
#include "particles/ParticleSystemQuad.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SpineAnimation.h"
#include "spine/TrackEntry.h"
#include "tests/support/StageTest.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using namespace engine;

// Writes the skeletons before any screen is opened, and gives the tests short ways to open the
// screen, send an interstitial event and read the running animation.
class ChooseCharTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        writeChooserSkeletons();
    }

    ChooseChar* open() {
        Scene* scene = ChooseChar::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        // The cast relies on the screen being the first child of the scene that createScene
        // returns.
        return static_cast<ChooseChar*>(scene->getChildren().at(0));
    }

    static void interstitial() {
        char payload[] = "0";
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent", payload);
    }

    static std::string currentAnimation(ChooseChar* screen) {
        TrackEntry* entry = screen->getCharacter()->getCurrent(0);
        // An idle track 0 has no entry, which reads as an empty name, so a comparison fails
        // cleanly instead of reading through null.
        return entry ? entry->getAnimation().getName() : "";
    }
};

TEST_F(ChooseCharTest, StageButtonStartsItsStageOnceWhateverInterstitialsArrive) {
    ChooseChar* screen = open();
    // Nothing asked for: a stray event schedules nothing.
    interstitial();
    runSeconds(1);
    EXPECT_FALSE(screen->isStartScheduled());
    EXPECT_EQ(sceneChanges(), std::vector<std::string>{"ChooseChar"});

    screen->goToBandTeethGame();
    EXPECT_TRUE(screen->isStartScheduled());
    EXPECT_FALSE(screen->isButtonsReady());
    EXPECT_FALSE(screen->isStageReady());
    interstitial();
    screen->goToBrushTeethGame();
    // This is 19 frames of 0.02 s, with the change still to come. Two more frames pass before the
    // next interstitial, which must not bring a second change. The brush request made in between
    // must not replace the X-ray scene either.
    runSeconds(0.38f);
    EXPECT_EQ(sceneChanges().size(), 1u);
    runSeconds(0.04f);
    interstitial();
    runSeconds(0.6f);
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"ChooseChar", "XRayBandTeeth"}));
    EXPECT_EQ(count("scene", "\"transition\":\"fade\",\"duration\":0.5"), 1);
    // The click once; what follows is the X-ray scene's own start.
    const std::vector<std::string> sent = events();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "scene_menu_btn_brace_click");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "scene_menu_btn_brace_click"), 1);
}

TEST_F(ChooseCharTest, InterstitialWhileTheAlbumIsShownIsLeftToTheAlbum) {
    ChooseChar* screen = open();
    screen->goToAchivementChar("KAMI");
    screen->goToStageTooltip();
    runSeconds(1);
    // The requested start stays pending for 50 frames while the album is up; the single scene
    // change is the chooser itself.
    EXPECT_FALSE(screen->isStartScheduled());
    EXPECT_EQ(sceneChanges().size(), 1u);
    // Once the album is closed the start still pending goes on.
    screen->closePopupCollection();
    interstitial();
    runSeconds(1);
    EXPECT_EQ(sceneChanges().size(), 2u);
}

TEST_F(ChooseCharTest, TapOnAProposalOfTheMiniGamesOpensTheirMenu) {
    // Find a seed whose fresh plan proposes the mini-games.
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::seed(seed);
        // Repeats the first draw of StagePlan::startFresh. Seeding again with the same number then
        // gives the screen the same stage, as long as nothing draws before the plan does; the
        // assertion on the pending stage guards that.
        if (Lib::randomValueBetween(0, 3) == ChooseChar::kStageMiniGamesProposed) break;
    }
    Random::seed(seed);
    ChooseChar* screen = open();
    ASSERT_EQ(screen->getPendingStage(), ChooseChar::kStageMiniGamesProposed);
    EXPECT_EQ(currentAnimation(screen), "GP4_begin");
    EXPECT_TRUE(screen->getSparkles().at(3)->isVisible());
    EXPECT_FALSE(screen->getSparkles().at(0)->isVisible());
    screen->goToStage();
    // The tap turns the proposed value into the chosen one, and it is this second value that leads
    // to the mini-game menu.
    EXPECT_EQ(screen->getPendingStage(), ChooseChar::kStageMiniGamesChosen);
    // A tap leaves the buttons as they were; no click is played.
    EXPECT_TRUE(screen->isButtonsReady());
    EXPECT_EQ(count("audio", "click.mp3"), 0);
    runSeconds(1);
    EXPECT_EQ(events(), std::vector<std::string>{"menu_btn_spineMiniGame_click"});
    EXPECT_EQ(sceneChanges().back(), "MenuMiniGame");
}

TEST_F(ChooseCharTest, FinishedRunPlaysDoneThenBringsTheNextCharacterWithTheNextProposal) {
    Lib::check_clear_vector_stage_game = false;
    Lib::check_done_game = true;
    // Starting from index 11 also covers the wrap, since the character after it is expected at
    // index 0.
    Lib::index_of_char = 11;
    Lib::vector_stage_game = {2, 0};
    Lib::index_last_stage = -1;
    ChooseChar* screen = open();
    EXPECT_FALSE(Lib::check_done_game);
    EXPECT_FALSE(screen->isStageReady());
    EXPECT_EQ(currentAnimation(screen), "done");
    EXPECT_EQ(screen->getCharacter()->getName(), "SANTA");
    // Both calls come while "done" is still playing, so they must neither send an event nor hurry
    // the change of character.
    screen->nextChar();
    screen->goToTreatmentTeethGame();
    EXPECT_TRUE(events().empty());
    // After 95 frames the old character is still there; ten more bring the new one, which places
    // the change about two seconds in.
    runSeconds(1.9f);
    EXPECT_EQ(screen->getCharacter()->getName(), "SANTA");
    runSeconds(0.2f);
    EXPECT_EQ(Lib::index_of_char, 0);
    EXPECT_EQ(screen->getCharacter()->getName(), "HENRY");
    EXPECT_TRUE(screen->isStageReady());
    // The plan went on from where the previous screen left it.
    ASSERT_EQ(Lib::vector_stage_game.size(), 3u);
    EXPECT_EQ(Lib::vector_stage_game[2], screen->getPendingStage());
    // The cycle already holds 2 and 0 and no last stage is set, so drawExcluding can return only 1
    // or 3.
    EXPECT_TRUE(screen->getPendingStage() == 1 || screen->getPendingStage() == 3);
    EXPECT_TRUE(screen->getSpeechBubble()->isVisible());
    EXPECT_TRUE(events().empty());
}

TEST_F(ChooseCharTest, LeftStagePlaysOut) {
    // Only the clear flag is set here, not check_done_game, so "out" is expected where a finished
    // run plays "done". The next character is in place after 76 frames.
    Lib::check_clear_vector_stage_game = false;
    ChooseChar* screen = open();
    EXPECT_EQ(currentAnimation(screen), "out");
    runSeconds(1.52f);
    EXPECT_EQ(screen->getCharacter()->getName(), "VICKY");
}

TEST_F(ChooseCharTest, BoardAndAlbumSwitchPages) {
    ChooseChar* screen = open();
    screen->popupAchivement();
    EXPECT_TRUE(screen->getBoard()->isVisible());
    EXPECT_EQ(screen->getBoard()->getLocalZOrder(), ChooseChar::kPopupZ);
    screen->goToAchivementChar("JAMES");
    PopupCollection* album = screen->getAlbum();
    EXPECT_TRUE(album->isVisible());
    EXPECT_FALSE(screen->getBoard()->isVisible());
    // The page index and the marker are right at once, while the page view is checked only after
    // two frames have run. Page 8 belongs to JAMES.
    EXPECT_EQ(album->index_page, 8);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[8]->getPosition());
    runFrames(2);
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 8);
    screen->closePopupCollection();
    EXPECT_FALSE(album->isVisible());
    EXPECT_TRUE(screen->getBoard()->isVisible());
    runFrames(2);
    // Closing the album returns to the board, whose page is again read only after two frames. The
    // event list below also fixes the order of the clicks.
    EXPECT_EQ(screen->getBoard()->getPage(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"scene_menu_btn_colection_click", "char_JAMES", "btn_char_to_tool",
                                                  "scene_menu_close_popup_colection_click"}));
    // A name that is no character leaves the album where it is.
    screen->goToAchivementChar("NOBODY");
    EXPECT_EQ(album->index_page, 8);
}

TEST_F(ChooseCharTest, CharacterTakesTapsThatEndNearWhereTheyBegan) {
    ChooseChar* screen = open();
    const Rect box = screen->getCharacter()->getBoundingBox();
    // A skeleton without bounds would give an empty box, and the touches below would then prove
    // nothing.
    ASSERT_GT(box.size.height, 0);
    const Vec2 middle(box.getMidX(), box.getMidY());
    // Off the character: refused, nothing starts.
    touch(Vec2(box.getMaxX() + 20, middle.y), Vec2(box.getMaxX() + 20, middle.y));
    // On it, but let go more than 100 away.
    touch(middle, middle + Vec2(0, 120));
    EXPECT_TRUE(screen->isStageReady());
    EXPECT_TRUE(events().empty());
    // A drag of 90 is within the limit that 120 exceeded, so this one counts as a tap and starts
    // the stage.
    touch(middle, middle + Vec2(0, 90));
    EXPECT_FALSE(screen->isStageReady());
    EXPECT_EQ(events().size(), 1u);
    // Searching back from position 0 can match only at the start, so this tests a prefix. The
    // stage is not fixed in this test, so the rest of the name is left open.
    EXPECT_EQ(events()[0].rfind("menu_btn_spine", 0), 0u) << events()[0];
}
