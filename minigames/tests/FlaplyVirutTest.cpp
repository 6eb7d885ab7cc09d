/*
 * Plays the flappy virus game by tapping to start or flap and by setting the virus and the
 * obstacle straight to the places where something should happen. One frame after such a move the
 * game has judged it, so scoring, leaving, hits and the ceiling can be tested without flying
 * there. Results are read from the game's getters, the Lib globals, the stored best score and the
 * counted trace. The fixture's files, window size and globals must be in place before startGame,
 * which builds the scene from them.
 */
#include <string>
#include <vector>

#include "core/scene/Sprite.h"
#include "hostapi/StateRegistry.h"
#include "label/Label.h"
#include "minigames/FlaplyVirut.h"
#include "platform/UserDefault.h"
#include "spine/SkeletonAnimation.h"
#include "tests/support/StageTest.h"
#include "ui/Button.h"

using namespace engine;

// The stage fixture with the flappy game's scene files, pictures and virus
// skeleton, on the character road. The window is 750 x 1334, so the layout
// scale is 1: the virus (64 x 64) starts at (225, 767), the obstacle at
// (850, 667) with its gap between y 477 and 857.
class FlaplyVirutTest : public StageTest {
protected:
    // The window size and files go in after the base set-up and before a test builds the game. The
    // wide-screen test sets another size before its own startGame.
    void SetUp() override {
        StageTest::SetUp();
        Director::getInstance()->setFrameSize(Size(750, 1334));
        resources.write("res/CSB/FlapyVirut/FlapyViruts.csb", kMainFile);
        resources.write("res/CSB/FlapyVirut/Node.csb", kGuideFile);
        writePicture("Flap/bg_4.png", 75, 133);
        writePicture("Flap/tap_to_start.png", 360, 160);
        writePicture("Flap/bg1.png", 750, 40);
        writePicture("Flap/bg2.png", 750, 40);
        writePicture("Flap/cloud.png", 26, 14);
        writePicture("Flap/white.png", 64, 64);
        writePicture("Flap/white2.png", 64, 64);
        for (int i = 1; i <= 6; ++i) writePicture("Flap/pill" + std::to_string(i) + ".png", 120, 320);
        resources.write("Flap/anim/virus_anim.json", kSkeleton);
        resources.write("sounds/bg_music_flapy.mp3", "x");
        // Lib keeps its values from one test to the next, so the road, the tool flag and the last
        // score are set anew for each test.
        Lib::id_scene = SceneId::ChooseChar;
        Lib::is_playing_game = true;
        Lib::set_out_game = "game";
        Lib::unlock_tool = false;
        Lib::string_score_current.clear();
    }

    // Steps one frame so that the game is on stage. The result is null if the scene's first child
    // is of another type, which the build test asserts against.
    FlaplyVirut* startGame() {
        Scene* scene = FlaplyVirut::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return dynamic_cast<FlaplyVirut*>(scene->getChildren().at(0));
    }

    // The start tap, then the virus held still in the obstacle's gap height.
    FlaplyVirut* startPlaying() {
        FlaplyVirut* game = startGame();
        tapAt(kStartPoint);
        // 667 is the middle of the gap: (477 + 857) / 2. The virus can stay there while columns
        // pass without touching a pill.
        holdVirus(game, 667);
        return game;
    }
    static void holdVirus(FlaplyVirut* game, float y) {
        // Without this the fall already under way would carry the virus on from its new place. A
        // later flap sets it moving again.
        game->getVirus()->stopAllActions();
        game->getVirus()->setPosition(225, y);
    }
    // One column passes the scoring line, then leaves and comes back.
    static void passColumn(FlaplyVirut* game) {
        // The two places need a frame between them. At 170 the column scores; placed straight at
        // 90 it would count as leaving and score nothing.
        game->getObstacle()->setPosition(170, 667);
        runFrames(1);
        game->getObstacle()->setPosition(90, 667);
        // Time for the column to leave and come back live, so that the next call can score again.
        runSeconds(0.3f);
        // Puts the virus back at the gap's height, so that several columns can be passed in a row
        // from the same state.
        holdVirus(game, 667);
    }
    int sounds(const std::string& path) const { return count("audio", path); }

    // A tap here lands on the guide picture and starts the flight. Once the guide is gone, the
    // same point is plain background.
    const Vec2 kStartPoint{375, 333};
    const Vec2 kBackgroundPoint{375, 1000};

private:
    // The scene is written out here and not copied from the committed resources, so a change to
    // those files does not move the nodes under these tests.
    static constexpr const char* kMainFile = R"({"version":1,"root":{"type":"Node","name":"Scene","size":[750,1334],
        "children":[{"type":"Sprite","name":"bg_4_1","picture":"Flap/bg_4.png","position":[375,667]},
        {"type":"Sprite","name":"bg_result","picture":"Flap/white.png","position":[375,1180],"z":1,"children":[
          {"type":"TextBMFont","name":"BMF_Result","font":"fonts/font_time.fnt","text":"0","position":[110,25]},
          {"type":"TextBMFont","name":"BMF_Target","font":"fonts/font_time.fnt","text":"x","position":[175,25]}]},
        {"type":"Button","name":"btn_Back","normal":"Flap/white.png","position":[60,1270],"z":2}]}})";
    // Both keys hold the scale at 1, so the guide keeps its size while its timeline runs and the
    // start point stays on it.
    static constexpr const char* kGuideFile = R"({"version":1,"root":{"type":"Node","name":"Guide","children":[
        {"type":"Sprite","name":"bg_4_5","picture":"Flap/tap_to_start.png","position":[0,0]}]},
        "timeline":{"duration":60,"animations":[{"name":"animation0","start":0,"end":60}],"tracks":[
          {"node":"bg_4_5","property":"scale","keys":[{"frame":0,"value":1},{"frame":60,"value":1}]}]}})";
    // The animations are empty because the tests check only which one is set: idle during the
    // flight, die after a hit.
    static constexpr const char* kSkeleton =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
        R"("skins":{"default":{"body":{"body":{"type":"region","width":60,"height":60}}},)"
        R"("virus1":{"body":{"body":{"type":"region","width":60,"height":60}}},)"
        R"("virus2":{"body":{"body":{"type":"region","width":60,"height":60}}}},)"
        R"("animations":{"idle":{},"die":{}}})";
};

TEST_F(FlaplyVirutTest, BuildLaysTheVirusTheHiddenObstacleAndTheScorePanel) {
    FlaplyVirut* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, FlaplyVirut::kGameIndex);
    EXPECT_FLOAT_EQ(game->getLayoutScale(), 1);
    EXPECT_EQ(game->getVirus()->getPosition(), Vec2(225, 767));
    EXPECT_EQ(game->getObstacle()->getPosition(), Vec2(850, 667));
    const std::vector<std::string> names{"d1", "d3", "d2", "d4"};
    // The pills are 320 high, so the inner ones end 350 - 160 = 190 from the middle, which gives
    // the gap from 667 - 190 = 477 to 857. The outer ones begin at 660 - 160 = 500, inside the
    // inner ones' end at 510, so no slit is left between them.
    const std::vector<float> heights{350, -350, 660, -660};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game->getPill(i)->getName(), names[i]);
        EXPECT_EQ(game->getPill(i)->getPosition(), Vec2(0, heights[i]));
        // Pills below the middle are the same pictures turned upside down, so the flip follows the
        // sign of the height.
        EXPECT_EQ(game->getPill(i)->isFlippedY(), heights[i] < 0);
    }
    ASSERT_NE(game->getRestartButton(), nullptr);
    EXPECT_FALSE(game->getRestartButton()->isVisible());
    EXPECT_EQ(game->getScoreLabel()->getString(), "0");
    EXPECT_EQ(game->getVirusSkeleton()->getCurrent(0)->getAnimationName(), "idle");
    // Zero until the start tap sets the flight values, which fits a flap before it not lifting the
    // virus.
    EXPECT_EQ(game->getJumpHeight(), 0);
    EXPECT_EQ(count("audio", "sounds/bg_music_flapy.mp3"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_FlaplyVirut_start"}));
    EXPECT_EQ(count("screen", "FlaplyVirut_scene"), 1);
}

TEST_F(FlaplyVirutTest, LayoutScaleFollowsTheWidthUntilTheScreenIsWiderThanNineBySixteen) {
    EXPECT_FLOAT_EQ(FlaplyVirut::layoutScaleFor(Size(750, 1334)), 1);
    EXPECT_FLOAT_EQ(FlaplyVirut::layoutScaleFor(Size(1125, 2000)), 1.5f);
    // On a square screen the width alone would give 2000 / 750, about 2.67, and a game 3557 points
    // high. Held to nine by sixteen it is 1.5, and 1334 * 1.5 = 2001 fits the height.
    EXPECT_FLOAT_EQ(FlaplyVirut::layoutScaleFor(Size(2000, 2000)), 1.5f);
}

TEST_F(FlaplyVirutTest, BeforeTheStartTapAFlapOnlyTiltsTheVirusAndPlaysTheWing) {
    FlaplyVirut* game = startGame();
    tapAt(kBackgroundPoint);
    runSeconds(0.5f);
    EXPECT_EQ(sounds("Sound/sfx_wing.mp3"), 1);
    // Half a second passes without a fall or a lift, so the flight has not begun; the tilt below
    // is the flap's only trace on the virus.
    EXPECT_FLOAT_EQ(game->getVirus()->getPositionY(), 767);
    EXPECT_NE(game->getVirus()->getRotation(), 0);
    EXPECT_EQ(game->getObstacle()->getPositionX(), 850);
}

TEST_F(FlaplyVirutTest, StartTapSetsTheFlightValuesTheVirusFallsAndAFlapLiftsIt) {
    FlaplyVirut* game = startGame();
    tapAt(kStartPoint);
    EXPECT_EQ(game->getJumpHeight(), 250);
    EXPECT_EQ(game->getFallStep(), 70);
    EXPECT_EQ(game->getObstacleSpeed(), -150);
    // The start tap belongs to the guide alone and does not also count as a flap.
    EXPECT_EQ(sounds("Sound/sfx_wing.mp3"), 0);
    runSeconds(0.4f);
    // 70 every 0.2 s, and the obstacle 150 every 0.5 s.
    EXPECT_NEAR(game->getVirus()->getPositionY(), 767 - 140, 8);
    // 150 * 0.4 / 0.5 = 120, so the obstacle should be near 730. The slack of 8 leaves room for
    // the frames that taps and waits are made of.
    EXPECT_NEAR(game->getObstacle()->getPositionX(), 850 - 120, 8);
    // The guide has to be gone before the second tap, or it would take that tap again.
    EXPECT_EQ(game->getGuide(), nullptr);
    // A second tap where the guide was is a flap.
    holdVirus(game, 600);
    tapAt(kStartPoint);
    EXPECT_EQ(sounds("Sound/sfx_wing.mp3"), 1);
    runSeconds(0.28f);
    // Up 250 in 0.1 s while falling 70 every 0.15 s.
    EXPECT_NEAR(game->getVirus()->getPositionY(), 600 + 250 - 140, 12);
}

TEST_F(FlaplyVirutTest, TheVirusNeverRisesAboveTheCeiling) {
    FlaplyVirut* game = startPlaying();
    // 1300 lies above the ceiling of 1334 - 250 = 1084, and a single frame must bring the virus
    // back down to it.
    game->getVirus()->setPositionY(1300);
    runFrames(1);
    EXPECT_FLOAT_EQ(game->getVirus()->getPositionY(), 1334 - 250);
}

TEST_F(FlaplyVirutTest, EachColumnScoresTwoOnceAndALeavingColumnComesBackWithNewPills) {
    FlaplyVirut* game = startPlaying();
    game->getObstacle()->setPosition(170, 667);
    // One frame would be enough to score. The second shows that the column, still past the line,
    // does not score again.
    runFrames(2);
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_EQ(game->getScoreLabel()->getString(), "2");
    EXPECT_EQ(sounds("Sound/sfx_point.mp3"), 1);
    EXPECT_FALSE(game->isObstacleScorable());

    game->getObstacle()->setPosition(90, 667);
    runFrames(1);
    EXPECT_FALSE(game->isObstacleLive());
    // The column is dead while it is away, and both flags must be true again after its return, or
    // the next pass would bring no points.
    runSeconds(0.3f);
    EXPECT_TRUE(game->isObstacleLive());
    EXPECT_TRUE(game->isObstacleScorable());
    EXPECT_EQ(sounds("Sound/sfx_swooshing.mp3"), 1);
    EXPECT_GT(game->getObstacle()->getPositionX(), 750);
    // The height of the return is held only to a range, from 367 to 967, and not to one value.
    EXPECT_NEAR(game->getObstacle()->getPositionY(), 667, 300);
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(FlaplyVirutTest, AColumnThatStartedLeavingNoLongerScores) {
    FlaplyVirut* game = startPlaying();
    // Skips the scoring place on purpose: in the one frame that follows, leaving must win over
    // scoring.
    game->getObstacle()->setPosition(90, 667);
    runFrames(1);
    EXPECT_FALSE(game->isObstacleLive());
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(FlaplyVirutTest, TenPointsSetTheWinFlagsOncePlayGoesOnAndDeathOpensTheWinPopup) {
    FlaplyVirut* game = startPlaying();
    // Four columns of two points make 8, one column short of the ten that win.
    for (int column = 1; column <= 4; ++column) passColumn(game);
    EXPECT_EQ(game->getScore(), 8);
    EXPECT_FALSE(Lib::is_win_game);
    passColumn(game);
    EXPECT_EQ(game->getScore(), 10);
    EXPECT_TRUE(game->isWon());
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    // The next speed step waits for the next column.
    EXPECT_EQ(game->getObstacleSpeed(), -200);
    // Winning sets the flags but does not stop the flight; only a death ends the game and opens a
    // popup.
    EXPECT_FALSE(game->isDead());
    passColumn(game);
    EXPECT_EQ(game->getScore(), 12);
    // 12 has no difficulty row of its own, so the speed of the row for 10 stays in force.
    EXPECT_EQ(game->getObstacleSpeed(), -200);

    game->getVirus()->setPositionY(100);  // on the floor
    runFrames(1);
    EXPECT_TRUE(game->isDead());
    // The floor kills without the hit sound, which a pill adds to the die sound.
    EXPECT_EQ(sounds("Sound/sfx_hit.mp3"), 0);
    EXPECT_EQ(sounds("Sound/sfx_die.mp3"), 1);
    EXPECT_EQ(game->getTrail(), nullptr);
    // The win flag chooses the popup, not the way the virus died.
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(Lib::string_score_current, "12");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(FlaplyVirut::kBestScoreKey, 0), 12);
    EXPECT_EQ(count("analytics", MiniGameScene::winEventForGame(3)), 1);
}

TEST_F(FlaplyVirutTest, APillHitBeforeTenEndsInTheGameOverPopupAndKeepsAHigherBest) {
    UserDefault::getInstance()->setIntegerForKey(FlaplyVirut::kBestScoreKey, 6);
    FlaplyVirut* game = startPlaying();
    passColumn(game);
    // Into the upper pill.
    game->getObstacle()->stopAllActions();
    game->getObstacle()->setPosition(225, 667);
    // The inner upper pill reaches from 667 + 190 = 857 to 1177, so 1000 is well inside it and
    // still under the ceiling of 1084.
    game->getVirus()->setPositionY(1000);
    runFrames(1);
    EXPECT_TRUE(game->isDead());
    EXPECT_FALSE(game->isPlaying());
    EXPECT_EQ(sounds("Sound/sfx_hit.mp3"), 1);
    EXPECT_EQ(sounds("Sound/sfx_die.mp3"), 1);
    EXPECT_EQ(game->getVirusSkeleton()->getCurrent(0)->getAnimationName(), "die");
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_FALSE(Lib::is_win_game);
    EXPECT_EQ(Lib::string_score_current, "2");
    // A score of 2 does not beat the stored 6, so the best stays. In the test before, nothing was
    // stored and 12 was written.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(FlaplyVirut::kBestScoreKey, 0), 6);
    EXPECT_EQ(count("analytics", MiniGameScene::lostEventForGame(3)), 1);
    // Over: taps and frames change nothing any more.
    const Vec2 deathPlace = game->getVirus()->getPosition();
    tapAt(kBackgroundPoint);
    runSeconds(0.5f);
    EXPECT_EQ(game->getVirus()->getPosition(), deathPlace);
}

TEST_F(FlaplyVirutTest, DifficultyRowsAreReachedOnlyOnTheirExactScore) {
    ASSERT_NE(FlaplyVirut::difficultyForScore(10), nullptr);
    EXPECT_EQ(FlaplyVirut::difficultyForScore(10)->speed, -200);
    EXPECT_EQ(FlaplyVirut::difficultyForScore(70)->speed, -500);
    EXPECT_EQ(FlaplyVirut::difficultyForScore(70)->particles, 70);
    // Null means that the flight values stay as they are. The lookup wants the exact score and
    // does not fall back to the last row reached.
    for (int score : {0, 8, 12, 80}) EXPECT_EQ(FlaplyVirut::difficultyForScore(score), nullptr) << score;
}

TEST_F(FlaplyVirutTest, OnAScreenWiderThan2048TheStripsStretchToTheWidthAndRefillWhileScrolling) {
    Director::getInstance()->setFrameSize(Size(2400, 1334));
    FlaplyVirut* game = startGame();
    for (int i = 0; i < 2; ++i) {
        // The strip pictures are 750 wide, so the factor is 2400 / 750 = 3.2.
        EXPECT_FLOAT_EQ(game->getFarStrip(i)->getScaleX(), 2400.0f / 750);
        EXPECT_FLOAT_EQ(game->getGroundStrip(i)->getScaleX(), 2400.0f / 750);
    }
    // 180 points a second: the first strip (at 1200) leaves after 8.75 s.
    Sprite* second = game->getFarStrip(1);
    // The first strip's middle is at 1200 - 180 * 8.75 = -375 when it leaves; nine seconds go just
    // past that.
    runSeconds(9);
    // When the first strip leaves, the second moves up to index 0 and a new one takes index 1.
    EXPECT_EQ(game->getFarStrip(0), second);
    EXPECT_FLOAT_EQ(game->getFarStrip(1)->getScaleX(), 2400.0f / 750);
    // The new strip is set 750 behind, the picture's own width and not the stretched 2400, so
    // stretched strips overlap.
    EXPECT_FLOAT_EQ(game->getFarStrip(1)->getPositionX(), second->getPositionX() + 750);
}

// The host's state sees the game on stage only; a replay fades the new game in
// over the old one, and the old one leaving keeps the new one's state.
TEST_F(FlaplyVirutTest, TheRunStateIsInTheHostStateWhileTheGameIsOnStage) {
    FlaplyVirut* game = startPlaying();
    passColumn(game);
    // The comma belongs to the search text: without it a score of 20 would match as well.
    EXPECT_NE(StateRegistry::toJson().find(R"("FlaplyVirut::score":2,)"), std::string::npos);
    game->replayGame();
    runSeconds(0.6f);
    // Both games use the same provider name. The old one leaves after the new one has arrived, so
    // its leaving must not remove an entry that is no longer its own.
    EXPECT_TRUE(StateRegistry::hasProvider("FlaplyVirut"));
    EXPECT_NE(StateRegistry::toJson().find(R"("FlaplyVirut::score":0,)"), std::string::npos);
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(2);
    EXPECT_FALSE(StateRegistry::hasProvider("FlaplyVirut"));
}
