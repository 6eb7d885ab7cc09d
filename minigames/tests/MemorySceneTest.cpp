/*
 * Plays the memory game as a complete scene: deal, look, conceal, play, and then a win, a loss, a
 * pause or a replay. The grid is drawn at random, so startGame searches for a seed that gives the
 * wanted number of rows, and the tests derive their waits from the game it returns. The clock and
 * the hints count from the conceal, which makes the end of the look the reference point for most
 * timings. Outcomes are read from the Lib flags, the popups and the recorded trace.
 */
#include "MemoryTestSupport.h"
#include "core/events/KeyCode.h"
#include "frontend/PopupOutGame.h"
#include "label/Label.h"
#include "minigames/MemoryScene.h"
#include "minigames/PopupGameOver.h"
#include "ui/Button.h"

using namespace engine;

class MemorySceneTest : public MemoryTest {
protected:
    // Left of every grid.
    const Vec2 kFreeSpot = Vec2(10, 600);

    // A game on stage whose draw gave `rows` rows (the seed is searched).
    MemoryScene* startGame(int rows) {
        // Creating a scene is what draws the grid, so each seed is tried by building a game and
        // looking at its rows; games that do not fit are never run.
        for (uint32_t seed = 1; seed < 200; ++seed) {
            Random::seed(seed);
            Scene* scene = MemoryScene::createScene();
            auto* game = dynamic_cast<MemoryScene*>(scene->getChildren().at(0));
            if (game->getRows() != rows) continue;
            // Again under the same seed, so the trace holds this game alone.
            traceLines.clear();
            // The trial build has used up random numbers, so the seed is set again to get the same
            // grid and the same deal.
            Random::seed(seed);
            scene = MemoryScene::createScene();
            game = dynamic_cast<MemoryScene*>(scene->getChildren().at(0));
            Director::getInstance()->runWithScene(scene);
            runFrames(1);
            return game;
        }
        // No seed gave the grid. Callers check for null before using the game.
        return nullptr;
    }

    // Seconds from the start of the scene to the conceal. The delay is counted per cell, so a 3 x
    // 3 grid counts 9 although it holds only 8 cards.
    static float lookSeconds(const MemoryScene* game) {
        return CardsPlane::ANIM_TIME + 2 + CardsPlane::DELAY_SHOW_CARD * game->getRows() * game->getColumns();
    }

    // Turns every pair, waiting out each flip.
    static void matchAll(const MemoryScene* game) {
        // Found pairs drop out of pairOf, and the loop ends when none is left.
        for (auto pair = pairOf(game->getCardsPlane(), true); pair.first; pair = pairOf(game->getCardsPlane(), true)) {
            tapCard(pair.first);
            tapCard(pair.second);
            runSeconds(0.7f);
            // The last pair completes the game without taking the base tag, so pairOf would keep
            // returning it; this is the regular way out after a win.
            if (pair.first->getTag() != game->getCardsPlane()->getTagBase()) break;
        }
    }

    // The null check is for the empty centre of an odd grid.
    static int liftedCards(const MemoryScene* game) {
        int lifted = 0;
        for (const Card* card : game->getCardsPlane()->getCards())
            if (card && card->getDepth() > 1) ++lifted;
        return lifted;
    }
};

TEST(MemoryModeTest, DrawsGiveTheGridsAndClocksOfTheModeTable) {
    const struct {
        int draw, rows, columns, seconds;
    } modes[] = {{0, 4, 3, 40}, {1, 4, 3, 40}, {2, 3, 3, 20}, {3, 3, 3, 20}, {4, 2, 3, 10}, {5, 2, 3, 10}, {6, 2, 2, 5}};
    for (const auto& mode : modes) {
        const MemoryScene::Mode drawn = MemoryScene::modeForDraw(mode.draw);
        EXPECT_EQ(drawn.rows, mode.rows) << mode.draw;
        EXPECT_EQ(drawn.columns, mode.columns) << mode.draw;
        EXPECT_EQ(drawn.timeLimit, mode.seconds) << mode.draw;
    }
}

TEST_F(MemorySceneTest, BuildDealsAfterHalfASecondAndConcealsAfterTheLook) {
    MemoryScene* game = startGame(3);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, 2);
    // A 3 x 3 grid leaves its centre empty, so 8 cards make 4 pairs.
    EXPECT_EQ(game->getScoreLabel()->getString(), "0 / 4");
    EXPECT_EQ(game->getCounter()->getTimeLabel()->getString(), "00:20");
    EXPECT_EQ(count("analytics", "minigame_MemoryScene_start"), 1);
    EXPECT_EQ(count("screen", "Memory_scene"), 1);
    EXPECT_EQ(count("audio", "sounds/bg_music_memory_game.mp3"), 1);
    // The plane is not built with the scene; it appears when the deal begins half a second later.
    EXPECT_EQ(game->getCardsPlane(), nullptr);

    // A tap on the free area before the deal is over changes nothing.
    runSeconds(0.6f);
    ASSERT_NE(game->getCardsPlane(), nullptr);
    tapAt(kFreeSpot);
    EXPECT_FALSE(game->hasStarted());
    // 0.66 s have passed.
    runSeconds(lookSeconds(game) - 0.72f);
    EXPECT_FALSE(game->hasStarted());
    // Moves from about 0.06 s before the conceal to 0.04 s after it.
    runSeconds(0.1f);
    EXPECT_TRUE(game->hasStarted());
    EXPECT_TRUE(game->getCardsPlane()->isConcealedCards());
    runSeconds(1.02f);
    // The clock starts with the conceal, so it has ticked once, from 20 to 19, however long the
    // look was.
    EXPECT_EQ(game->getCounter()->getCurrentTime(), 19);
}

TEST_F(MemorySceneTest, ATapOnTheFreeAreaAfterTheDealEndsTheLookEarly) {
    MemoryScene* game = startGame(4);
    ASSERT_NE(game, nullptr);
    // The half-second start, the deal of 12 cells and 0.1 s more: the deal is over, but about 1.4
    // s of the look remain.
    runSeconds(0.5f + 12 * CardsPlane::DELAY_SHOW_CARD + CardsPlane::ANIM_TIME + 0.1f);
    tapAt(kFreeSpot);
    EXPECT_TRUE(game->hasStarted());
    EXPECT_TRUE(game->getCardsPlane()->isConcealedCards());
    runSeconds(1.0f);
    EXPECT_EQ(game->getCounter()->getCurrentTime(), 39);
    // The look's own conceal no longer comes.
    runSeconds(3);
    // Four seconds after the tap the clock reads 40 - 4 = 36, so it ran on from the tap without
    // being started again.
    EXPECT_EQ(game->getCounter()->getCurrentTime(), 36);
}

TEST_F(MemorySceneTest, HintsComeElevenSecondsAfterTheConcealThenEveryTenUntilThePairIsFound) {
    MemoryScene* game = startGame(4);
    ASSERT_NE(game, nullptr);
    runSeconds(lookSeconds(game) + 0.05f);
    ASSERT_TRUE(game->hasStarted());
    // Reaches about 10.95 s after the conceal, just short of the first hint at 11 s; the next step
    // goes to 11.35 s.
    runSeconds(10.9f);
    EXPECT_EQ(liftedCards(game), 0);
    runSeconds(0.4f);
    EXPECT_EQ(liftedCards(game), 2);
    // At about 20.55 s the first hint has settled, so the two lifted cards at 21.35 s belong to
    // the second one.
    runSeconds(9.2f);
    EXPECT_EQ(liftedCards(game), 0);
    runSeconds(0.8f);
    EXPECT_EQ(liftedCards(game), 2);

    // Lets the hint's own movement finish before cards are tapped.
    runSeconds(2.5f);
    const auto pair = pairOf(game->getCardsPlane(), true);
    tapCard(pair.first);
    tapCard(pair.second);
    runSeconds(3);
    EXPECT_FALSE(game->isHelpEnabled());
    EXPECT_EQ(game->getScoreLabel()->getString(), "1 / 6");
    // A free-area tap ends the look early, but after the conceal it must not bring the hints back.
    tapAt(kFreeSpot);
    runSeconds(22);
    EXPECT_EQ(liftedCards(game), 0);
}

TEST_F(MemorySceneTest, FindingEveryPairWinsOnTheCharacterRoad) {
    MemoryScene* game = startGame(2);
    ASSERT_NE(game, nullptr);
    // The 0.7 s covers the 0.6 s turn face down, before which taps do not count.
    runSeconds(lookSeconds(game) + 0.7f);
    matchAll(game);
    const std::string pairs = std::to_string(game->getPairCount());
    EXPECT_EQ(game->getScoreLabel()->getString(), pairs + " / " + pairs);
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_EQ(count("analytics", "minigame_MemoryScene_win"), 1);
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("audio", "sounds/memory/applause.mp3"), 1);
    const int before = game->getCounter()->getCurrentTime();
    // Longer than the 10 s that a two-row game can have at most, so a clock still running would
    // reach zero and record a loss.
    runSeconds(12);
    EXPECT_EQ(game->getCounter()->getCurrentTime(), before);
    EXPECT_EQ(count("analytics", "minigame_MemoryScene_lost"), 0);

    // Once won, the home button only clicks.
    tapAt(game->getHomeButton()->convertToWorldSpace(Vec2(10, 10)));
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    EXPECT_EQ(count("audio", "sounds/memory/click.mp3"), 1);
}

TEST_F(MemorySceneTest, AWinOnTheUnlockRoadUnlocksTheTool) {
    // These two values select the road, so they are set before the game is built. A win then sets
    // unlock_tool and leaves is_done_achivement false, the reverse of the character road.
    Lib::id_scene = SceneId::TreatmentTeeth;
    Lib::is_playing_game = false;
    MemoryScene* game = startGame(2);
    ASSERT_NE(game, nullptr);
    runSeconds(lookSeconds(game) + 0.7f);
    matchAll(game);
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::is_done_achivement);
}

TEST_F(MemorySceneTest, TheClockRunningOutLosesOnce) {
    MemoryScene* game = startGame(2);
    ASSERT_NE(game, nullptr);
    // The limit runs from the conceal, not from the start of the scene, so the look is added to
    // it.
    runSeconds(lookSeconds(game) + game->getTimeLimit() + 0.1f);
    EXPECT_EQ(game->getCounter()->getCurrentTime(), 0);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_MemoryScene_lost"), 1);
    EXPECT_FALSE(Lib::is_win_game);
}

TEST_F(MemorySceneTest, HomeButtonPausesAndResumeGoesOnBackKeyOnlyClicksAndNoAdsEventIsHeard) {
    MemoryScene* game = startGame(4);
    ASSERT_NE(game, nullptr);
    runSeconds(lookSeconds(game) + 0.1f);
    Director::getInstance()->getInputQueue()->keyReleased(KeyCode::KEY_BACK);
    // The key release is only queued, and a frame has to run before the scene receives it.
    runFrames(1);
    EXPECT_EQ(count("audio", "sounds/memory/click.mp3"), 1);
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());

    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent",
                                                                      const_cast<char*>("1"));
    // The event is dispatched under its real name, so the absent log line shows that the scene
    // does not listen for it.
    EXPECT_FALSE(logged("on Admob Interstitial event:1 "));

    tapAt(game->getHomeButton()->convertToWorldSpace(Vec2(10, 10)));
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    // Pausing sets the scheduler's time scale to 0, which is why the frames run below leave the
    // clock where it was.
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 0);
    const int frozen = game->getCounter()->getCurrentTime();
    runSeconds(3);
    EXPECT_EQ(game->getCounter()->getCurrentTime(), frozen);
    game->resumeGame();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    runSeconds(1.02f);
    // Exactly one tick after resuming: the paused seconds are not caught up.
    EXPECT_EQ(game->getCounter()->getCurrentTime(), frozen - 1);
}

TEST_F(MemorySceneTest, ReplayLogsAndFadesToANewGame) {
    MemoryScene* game = startGame(2);
    ASSERT_NE(game, nullptr);
    game->replayGame();
    EXPECT_EQ(count("analytics", "minigame_MemoryScene_btn_replay"), 1);
    EXPECT_EQ(count("scene", "\"transition\":\"fade\""), 1);
    // The new scene takes over only when the fade has run, so its name is read after this wait.
    runSeconds(0.6f);
    EXPECT_EQ(sceneChanges().back(), "MemoryScene");
}
