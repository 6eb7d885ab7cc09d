/*
 * Checks the course that mini-games share, mostly on a probe game whose calls list records the
 * hooks it receives: clearing the outcome, ending once, freezing time behind the leave popup, and
 * the popups that follow a win. A character road win goes from PopupComplete through the
 * congratulation to the album, from where the board opens; an unlock road win pops back to the
 * scene below. The road, game index and character index live in the global Lib and are read when a
 * game is built or ends, so tests set them before startProbe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "base/RefPtr.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "collection/PopupComplete.h"
#include "collection/PopupCongratulation.h"
#include "core/actions/MoveBy.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "minigames/PopupGameOver.h"
#include "minigames/BridgeVirus.h"
#include "minigames/CatchVirut.h"
#include "minigames/Crocodile.h"
#include "minigames/FlaplyVirut.h"
#include "minigames/HitVirus.h"
#include "minigames/MemoryScene.h"
#include "minigames/MenuMiniGame.h"
#include "minigames/PingPongVirus.h"
#include "minigames/XayThap.h"
#include "platform/Device.h"
#include "ui/PageView.h"

using namespace engine;

class MiniGameSceneTest : public MiniGameTest {};

TEST_F(MiniGameSceneTest, BuildClearsTheOutcomeAndHidesOneLeaveGamePopup) {
    ProbeMiniGame* game = startProbe();
    EXPECT_FALSE(Lib::is_win_game);
    EXPECT_FALSE(Lib::check_done_game);
    EXPECT_FALSE(Lib::is_done_achivement);
    EXPECT_FALSE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::check_clear_vector_stage_game);
    PopupOutGame* popup = game->getPopupOutGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getParent(), game);
    EXPECT_EQ(popup->getLocalZOrder(), MiniGameScene::kPopupZ);
    // The memory game initialises again: the flags clear, the popup stays one.
    Lib::is_win_game = true;
    // Initialising a second time must be repeatable: it resets the flags but keeps the popup it
    // already has, hence the pointer comparison below.
    game->initMiniGame();
    EXPECT_FALSE(Lib::is_win_game);
    EXPECT_EQ(game->getPopupOutGame(), popup);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
}

TEST_F(MiniGameSceneTest, WinSetsTheFlagsOfItsRoad) {
    struct Road {
        bool playing;
        bool doneAndAchievement;
        bool unlockTool;
    };
    // On the character road a win sets the done and achievement flags, on the unlock road the tool
    // flag instead. The second pass expects the first two false again, so it also relies on the
    // new game clearing what the first win set.
    for (const Road& road : {Road{true, true, false}, Road{false, false, true}}) {
        road.playing ? enterCharacterRoad() : enterUnlockRoad();
        ProbeMiniGame* game = startProbe();
        game->win();
        EXPECT_TRUE(Lib::is_win_game) << "playing " << road.playing;
        EXPECT_EQ(Lib::check_done_game, road.doneAndAchievement) << "playing " << road.playing;
        EXPECT_EQ(Lib::is_done_achivement, road.doneAndAchievement) << "playing " << road.playing;
        EXPECT_EQ(Lib::unlock_tool, road.unlockTool) << "playing " << road.playing;
    }
    // One event for each pass, with the same name on both roads.
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_HitVirus_win", "minigame_HitVirus_win"}));
}

TEST_F(MiniGameSceneTest, GameOverLeavesTheOutcomeClearAndAddsThePopup) {
    // Losing is the same on both roads: no flag is set, and the popup goes on top of the game.
    for (bool playing : {true, false}) {
        playing ? enterCharacterRoad() : enterUnlockRoad();
        ProbeMiniGame* game = startProbe();
        game->gameOver();
        EXPECT_FALSE(Lib::is_win_game);
        EXPECT_FALSE(Lib::check_done_game);
        EXPECT_FALSE(Lib::is_done_achivement);
        EXPECT_FALSE(Lib::unlock_tool);
        PopupGameOver* popup = game->getPopupGameOver();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), game);
        EXPECT_EQ(popup->getLocalZOrder(), MiniGameScene::kPopupZ);
    }
    EXPECT_EQ(count("analytics", "minigame_HitVirus_lost"), 2);
}

// Whatever road ends a game first, nothing ends it again; nor does anything
// end a game the stage is fading away from.
TEST_F(MiniGameSceneTest, AGameEndsOnceAndNotAfterItWasLeft) {
    writeMenuPictures();
    // Wins and losses are added up, because the point is how many results a game logs and not
    // which one.
    auto results = [this] {
        return count("analytics", "minigame_HitVirus_win") + count("analytics", "minigame_HitVirus_lost");
    };
    enum class First { Win, GameOver, Leave };
    for (First first : {First::Win, First::GameOver, First::Leave}) {
        SCOPED_TRACE(static_cast<int>(first));
        ProbeMiniGame* game = startProbe();
        RefPtr<ProbeMiniGame> keep(game);  // past its scene's end
        const int before = results();
        if (first == First::Win) game->win();
        if (first == First::GameOver) game->gameOver();
        if (first == First::Leave) {
            Lib::is_win_game = false;
            // Shown by hand, because the game's own outGame would also freeze time.
            game->getPopupOutGame()->setVisible(true);
            game->getPopupOutGame()->outGame();  // YES: the fade to the menu
            runFrames(1);
        }
        // True after each of the three ends, before any second end is tried.
        EXPECT_TRUE(game->isOver());
        // Cleared so that a win which still got through below would show as true.
        Lib::is_win_game = false;
        game->gameOver();
        game->win();
        // The two comparisons count as 0 or 1. A win or a loss leaves its one popup, and leaving
        // adds none.
        const int popups = (game->getPopupComplete() != nullptr) + (game->getPopupGameOver() != nullptr);
        EXPECT_EQ(popups, first == First::Leave ? 0 : 1);
        // The trace runs on over the three passes, so the count from before this pass is taken
        // off.
        EXPECT_EQ(results() - before, 1) << "the first end's event, or the leave popup's";
        EXPECT_FALSE(Lib::is_win_game);
        // Lets a fade that is under way finish before the next pass starts a game.
        runSeconds(1);
    }
}

// Each game keeps the screen on from its construction, whatever the scene
// before it left.
TEST_F(MiniGameSceneTest, EveryGameKeepsTheScreenOn) {
    using Make = Scene* (*)();
    // The createScene functions share one signature, so a single pointer type covers the eight
    // games and the menu.
    const std::pair<const char*, Make> games[] = {
        {"CatchVirut", &CatchVirut::createScene},   {"MemoryScene", &MemoryScene::createScene},
        {"FlaplyVirut", &FlaplyVirut::createScene}, {"XayThap", &XayThap::createScene},
        {"HitVirus", &HitVirus::createScene},       {"Crocodile", &Crocodile::createScene},
        {"BridgeVirus", &BridgeVirus::createScene}, {"PingPongVirus", &PingPongVirus::createScene},
        {"MenuMiniGame", &MenuMiniGame::createScene},
    };
    for (const auto& game : games) {
        // Turned off before each scene, so that none can pass on what the one before it set.
        Device::setKeepScreenOn(false);
        // The scene is built but not run, so the setting must come from construction and not from
        // entering the stage.
        RefPtr<Scene> scene(game.second());
        EXPECT_TRUE(Device::isKeepScreenOn()) << game.first;
    }
}

TEST_F(MiniGameSceneTest, ResultEventsByGameIndex) {
    // These are the names as logged, not the class names: games 7 and 8 end in Virut here, while
    // their classes end in Virus. Changing one list to match the other would break a test.
    const std::vector<std::string> names = {"CatchVirut", "MemoryScene", "FlaplyVirut", "XayThap",
                                            "HitVirus",   "Crocodile",   "BridgeVirut", "PingPongVirut"};
    for (int index = 1; index <= 8; ++index) {
        EXPECT_EQ(MiniGameScene::winEventForGame(index), "minigame_" + names[index - 1] + "_win");
        EXPECT_EQ(MiniGameScene::lostEventForGame(index), "minigame_" + names[index - 1] + "_lost");
    }
    // Outside 1..8 nothing is logged.
    for (int index : {0, 9}) {
        // The index is set before the game starts; 0 and 9 are the nearest values outside the
        // range.
        Lib::index_game = index;
        ProbeMiniGame* game = startProbe();
        game->win();
        game->gameOver();
    }
    EXPECT_TRUE(events().empty());
}

TEST_F(MiniGameSceneTest, OutGameFreezesTimeAndOnlyTheGamesResumeRestoresIt) {
    ProbeMiniGame* game = startProbe();
    Sprite* piece = Sprite::create();
    game->addChild(piece);
    piece->runAction(MoveBy::create(1, Vec2(100, 0)));
    game->outGame();
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    EXPECT_EQ(timeScale(), 0);
    // At normal speed the piece would be about halfway, near x = 50. It stays at 0 because the
    // scale is 0.
    runSeconds(0.5f);
    EXPECT_EQ(piece->getPositionX(), 0);
    // NO: the popup hides itself and calls the game's hook; the base leaves
    // time frozen.
    game->getPopupOutGame()->cancel();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    // The popup reaches the game through this hook. The probe records the call and does not
    // restore the scale, which shows that the popup does not restore it either.
    EXPECT_EQ(game->calls, std::vector<std::string>{"resumeGame"});
    EXPECT_EQ(timeScale(), 0);

    // A game that keeps the base outGame restores the scale in its resumeGame.
    Scene* later = MemoryScene::createScene();
    Director::getInstance()->replaceScene(later);
    // The replacement takes effect with a frame, so one is run before the new game is used.
    runFrames(1);
    auto* memory = dynamic_cast<MiniGameScene*>(later->getChildren().at(0));
    ASSERT_NE(memory, nullptr);
    memory->outGame();
    EXPECT_EQ(timeScale(), 0);
    memory->getPopupOutGame()->cancel();
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(MiniGameSceneTest, ClawGamesLeaveGamePopupIsRaisedUntilTheWin) {
    // Must be set before startProbe, since the popup is raised while the game is being built.
    Lib::index_game = 1;
    ProbeMiniGame* game = startProbe();
    // An empty popup would let the loops below pass without checking anything.
    ASSERT_GT(game->getPopupOutGame()->getChildrenCount(), 0u);
    for (Node* child : game->getPopupOutGame()->getChildren()) EXPECT_EQ(child->getGlobalZOrder(), 100);
    // The global order outranks the scene tree when drawing, so the win takes the popup's children
    // back to 0 with the rest.
    game->win();
    for (Node* child : game->getPopupOutGame()->getChildren()) EXPECT_EQ(child->getGlobalZOrder(), 0);
    // Other games leave it at 0.
    Lib::index_game = 3;
    for (Node* child : startProbe()->getPopupOutGame()->getChildren()) EXPECT_EQ(child->getGlobalZOrder(), 0);
}

TEST_F(MiniGameSceneTest, AlbumAndBoardOfTheRewardRoad) {
    // Chosen so that the album opens on page 7, whose board page differs from that of page 4
    // further down.
    Lib::index_of_char = 7;
    ProbeMiniGame* game = startProbe();
    game->showPopupCollection();
    PopupCollection* album = game->getPopupCollection();
    PopupAchivement* board = game->getPopupAchivement();
    ASSERT_NE(album, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(album->getLocalZOrder(), MiniGameScene::kTopZ);
    EXPECT_EQ(board->getLocalZOrder(), MiniGameScene::kTopZ);
    // The album is added after the board, so it is drawn above it.
    const auto& children = game->getChildren();
    EXPECT_GT(children.indexOf(album), children.indexOf(board));
    // Frames are needed before the page view reports the new page.
    runFrames(2);
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 7);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[7]->getPosition());

    // Album page 7 closes onto board page 1.
    game->closePopupCollection();
    runFrames(2);
    EXPECT_FALSE(album->isVisible());
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->getPage(), 1);

    // The name picks the album page: this one leads to page 4. It also swaps the two popups'
    // visibility back, so one of them shows at a time.
    game->goToAchivementChar("DINAH");
    runFrames(2);
    EXPECT_TRUE(album->isVisible());
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(album->page_view->getCurrentPageIndex(), 4);
    EXPECT_EQ(album->navigator_active->getPosition(), album->list_navigator[4]->getPosition());
    game->closePopupCollection();
    runFrames(2);
    // Album page 4 belongs to board page 0 and page 7 to board page 1, so the second board page
    // begins somewhere from 5 to 7.
    EXPECT_EQ(board->getPage(), 0);
    // Compared letter by letter, in the order of the calls: close, go to, close. The spelling
    // popupColection has to stay as the game logs it.
    EXPECT_EQ(events(), (std::vector<std::string>{"MiniGameScene_close_popupColection_click",
                                                  "minigame_go_to_achivement_click",
                                                  "MiniGameScene_close_popupColection_click"}));
}

// A character index past the album's pages turns no page marker out of range.
TEST_F(MiniGameSceneTest, TheAlbumOfAWinStaysWithinItsPages) {
    RefPtr<PopupCollection> fresh(PopupCollection::create());
    // The marker's place in an untouched album. The checks below expect a character index out of
    // range to leave it there.
    const Vec2 rest = fresh->navigator_active->getPosition();
    // The nearest values outside the list on either side: -1 and the size itself, which is one
    // past the last index.
    for (int index : {-1, static_cast<int>(fresh->list_navigator.size())}) {
        SCOPED_TRACE(index);
        Lib::index_of_char = index;
        ProbeMiniGame* game = startProbe();
        game->showPopupCollection();
        runFrames(2);
        PopupCollection* album = game->getPopupCollection();
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->navigator_active->getPosition(), rest);
        // The size is cast so that both sides are signed, as the page index is.
        EXPECT_LT(album->page_view->getCurrentPageIndex(), static_cast<long>(album->list_navigator.size()));
    }
}

TEST_F(MiniGameSceneTest, CharacterRoadWinLeadsThroughTheCongratulationToTheAlbum) {
    Lib::index_of_char = 2;
    ProbeMiniGame* game = startProbe();
    game->win();
    PopupComplete* complete = game->getPopupComplete();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->getParent(), game);
    EXPECT_EQ(complete->getLocalZOrder(), MiniGameScene::kPopupZ);
    // Called directly in place of a tap; this hands control from the win popup back to the game.
    complete->doneGame();
    PopupCongratulation* congratulation = game->getPopupCongratulation();
    ASSERT_NE(congratulation, nullptr);
    EXPECT_EQ(congratulation->getLocalZOrder(), MiniGameScene::kTopZ);
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 1);
    // The congratulation hands over to the album after its animation.
    runSeconds(3.5f);
    // The game has dropped the congratulation by now, so the pointer taken above must not be used
    // any more.
    EXPECT_EQ(game->getPopupCongratulation(), nullptr);
    ASSERT_NE(game->getPopupCollection(), nullptr);
    EXPECT_TRUE(game->getPopupCollection()->isVisible());
    // The character index set at the start has come through the whole chain and picks the page.
    EXPECT_EQ(game->getPopupCollection()->page_view->getCurrentPageIndex(), 2);
    // The win popup stays below.
    EXPECT_EQ(complete->getParent(), game);
}

TEST_F(MiniGameSceneTest, UnlockRoadWinPopsBackToTheTreatment) {
    enterUnlockRoad();
    Scene* treatment = Scene::create();
    Director::getInstance()->runWithScene(treatment);
    runFrames(1);
    Scene* scene = Scene::create();
    // Built by hand and pushed, so that the treatment stays below it and the pop has a place to
    // return to.
    ProbeMiniGame* game = ProbeMiniGame::create();
    scene->addChild(game);
    Director::getInstance()->pushScene(scene);
    runFrames(1);
    game->win();
    EXPECT_TRUE(Lib::unlock_tool);
    game->getPopupComplete()->doneGame();
    // The hook has run by the time doneGame returns, before the scene changes on the next frame.
    EXPECT_EQ(game->calls, std::vector<std::string>{"soundOffBg"});
    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), treatment);
    // The tool flag must outlast the game's scene, while the game index goes back to 0.
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_TRUE(Lib::check_enable_sound_bg);
    EXPECT_EQ(Lib::index_game, 0);
}
