/*
 * Plays the tower-stacking mini-game through its public getters and simulated taps. A tap drops
 * the hanging block, its first scoring contact adds a floor, and a block reaching the dead strip
 * ends the game. Most tests hold the physics still and inject contacts or place blocks by hand, so
 * that scores and timings don't depend on the simulation; two tests let blocks really fall.
 * Helpers chain as startGame(), then holdPhysics() or hookAtRest(), then taps with land(), or
 * scoreFloors() for whole floors. Sounds, analytics and scene changes are checked by counting log
 * entries.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "base/RefPtr.h"
#include "core/actions/ActionManager.h"
#include "core/director/TransitionScene.h"
#include "core/scene/Layer.h"
#include "core/scene/Sprite.h"
#include "csb/CSLoader.h"
#include "frontend/PopupOutGame.h"
#include "minigames/PhysicsShapeCache.h"
#include "minigames/XayThap.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "platform/UserDefault.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {

// A file as the repository ships it.
std::string committed(const std::string& relative) {
    // Read as binary so that the bytes reach the test's resources unchanged. A file that can't be
    // opened gives an empty string, not an error.
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../../resources/files/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The mini-game fixture with the committed tower scene file and shapes, and
// pictures of the catalogue's sizes; the window is 750 x 1334, so the tower's
// scale is 1. The crane hangs at (375, 1060); with the hook at rest (10, -90)
// the hanging block is right above the base (375, 300).
class XayThapTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The shape cache is one shared instance. It is emptied before and after a test, so that a
        // body loaded by one test can't serve another.
        PhysicsShapeCache::getInstance()->removeAllShapes();
        resources.write("res/CSB/TeethTower/TeethTower.csb", committed("res/CSB/TeethTower/TeethTower.csb"));
        resources.write(XayThap::kShapesFile, committed(XayThap::kShapesFile));
        // At 300 x 150 a block is about as tall as the 151 by which the tower's parts rise for a
        // floor.
        for (int i = 1; i <= 6; ++i) writePicture("TeethTower/tower" + std::to_string(i) + ".png", 300, 150);
        for (int i = 1; i <= 13; ++i) writePicture("TeethTower/baloon/" + std::to_string(i) + ".png", 16, 20);
        writePicture("TeethTower/hook.png", 60, 100);
        writePicture("TeethTower/crane.png", 1300, 24);
        writePicture("Flap/white.png", 64, 64);
        writePicture("Flap/bg_4.png", 75, 133);
        writePicture("CatchVirus/time_bg.png", 300, 90);
        writePicture("CatchVirus/back_bt.png", 100, 100);
        writeMenuPictures();
        resources.write("sounds/bg_music_xay_thap.mp3", "x");
    }
    void TearDown() override {
        PhysicsShapeCache::getInstance()->removeAllShapes();
        MiniGameTest::TearDown();
    }

    // Runs the scene directly, without a transition, and gives it one frame to enter. The game is
    // looked up as the scene's first child; the result is null if that child is of another type.
    XayThap* startGame() {
        Scene* scene = XayThap::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return dynamic_cast<XayThap*>(scene->getChildren().at(0));
    }
    // Physics held still: only injected contacts happen.
    static void holdPhysics(XayThap* game) {
        // The world can be stepped in two ways, by the game's scheduled function or by itself, so
        // both have to be switched off. The game must have been entered first, or there is no such
        // schedule to remove.
        game->getWorldLayer()->unschedule("myUpdatePhysic");
        game->getPhysicsWorld()->setAutoStep(false);
    }
    // The hook at rest, its block right above the tower.
    static void hookAtRest(XayThap* game) {
        // The swing is stopped before the hook is placed; a running swing would move it away again
        // in the next frame.
        game->getHook()->stopAllActions();
        game->getHook()->setPosition(10, -90);
    }
    // Gives the first shape of the node's body, or null when the node has no body or the body has
    // no shapes.
    static PhysicsShape* shapeOf(Node* node) {
        PhysicsBody* body = PhysicsBody::getFromNode(node);
        return body && !body->getShapes().empty() ? body->getShapes().at(0) : nullptr;
    }
    // The newest block touches the one below it (the base for the first).
    static void land(XayThap* game) {
        // Needs at least one dropped block, as back() of an empty list is undefined. With one
        // block the partner is the base; with three it is blocks[1].
        const auto& blocks = game->getBlocks();
        Node* below = blocks.size() > 1 ? blocks[blocks.size() - 2] : game->getBaseBlock();
        game->getPhysicsWorld()->injectContactBegin(shapeOf(blocks.back()), shapeOf(below));
    }
    // A tap, its landing, and the second until taps are taken again.
    static void scoreFloors(XayThap* game, int count) {
        // Expects held physics and a game that takes taps. The 1.05 seconds just outlast the
        // second for which taps are refused after a score, so the next round's tap counts. Ten
        // floors therefore take 10.5 seconds of game time.
        for (int i = 0; i < count; ++i) {
            tapAt(kTap);
            land(game);
            runSeconds(1.05f);
        }
    }
    // Reads 0 when no best score has been stored.
    static int bestScore() { return UserDefault::getInstance()->getIntegerForKey(XayThap::kBestScoreKey, 0); }

    // A point on the screen. It goes on working as the tower grows because the tap area and the
    // camera rise by the same amount.
    static constexpr Vec2 kTap{375, 700};
};

TEST_F(XayThapTest, BuildLaysTheWorldLayerTheCraneTheStripsAndTheScorePanel) {
    XayThap* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Lib::index_game, XayThap::kGameIndex);
    EXPECT_FLOAT_EQ(game->getTowerScale(), 1);
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\",\"file\":\"sounds/bg_music_xay_thap.mp3\",\"loop\":true,\"volume\":1"), 1);
    EXPECT_EQ(count("screen", "\"name\":\"XayThap_scene\",\"class\":\"XayThap_scene\""), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_XayThap_start"}));
    EXPECT_FALSE(CSLoader::findNode(game->getSceneRoot(), "bg_4_1")->isVisible());
    EXPECT_FALSE(game->getRestartButton()->isVisible());
    EXPECT_EQ(game->getRestartButton()->getParent(), game);
    EXPECT_EQ(game->getScorePanel()->getParent(), game);
    // The panel sits 150 below the top edge: 1334 - 150 = 1184.
    EXPECT_EQ(game->getScorePanel()->getPosition(), Vec2(375, 1184));
    EXPECT_EQ(game->getScoreLabel()->getString(), "0 / 10");
    EXPECT_FLOAT_EQ(game->getSwingTime(), 3.5f);
    EXPECT_EQ(game->getCheckStrip()->getPosition(), Vec2(375, 1334.0f / 3));
    // The check strip has no body until a tap drops a block, whereas the dead strip has one from
    // the start.
    EXPECT_EQ(PhysicsBody::getFromNode(game->getCheckStrip()), nullptr);
    EXPECT_EQ(game->getDeadStrip()->getTag(), XayThap::kDeadStripTag);
    ASSERT_NE(PhysicsBody::getFromNode(game->getDeadStrip()), nullptr);
    PhysicsBody* base = PhysicsBody::getFromNode(game->getBaseBlock());
    ASSERT_NE(base, nullptr);
    // A heavy base that can't turn gives the tower a steady footing.
    EXPECT_FALSE(base->isRotationEnabled());
    EXPECT_FLOAT_EQ(base->getMass(), 10000);
    // Gravity stays off until the first tap.
    EXPECT_EQ(game->getPhysicsWorld()->getGravity(), Vec2::ZERO);
    // Entered without a transition: the game steps the world itself.
    EXPECT_FALSE(game->getPhysicsWorld()->isAutoStep());
    EXPECT_EQ(game->getClouds().size(), 3u);
    EXPECT_EQ(game->getBalloons().size(), 3u);
    EXPECT_EQ(game->getBonusBalloon()->getName(), "spBonus");
}

TEST_F(XayThapTest, OnATallerScreenTheWorldFollowsTheCameraAtHeightOver1334) {
    // The scale is height over 1334, here 2001 / 1334 = 1.5. The score panel's distance from the
    // top grows with it, from 150 to 225.
    Director::getInstance()->setFrameSize(Size(1000, 2001));
    XayThap* game = startGame();
    EXPECT_FLOAT_EQ(game->getTowerScale(), 1.5f);
    EXPECT_FLOAT_EQ(game->getWorldLayer()->getScale(), 1.5f);
    EXPECT_EQ(game->getScorePanel()->getPosition(), Vec2(500, 2001 - 225));
    // The camera moved by hand: the world layer keeps it in the middle.
    game->getCamera()->setPosition(500, 1100);
    runFrames(1);
    // The layer's place is the screen's centre less the camera's position: 500 - 500 = 0 across,
    // and 1000.5 - 1100 = -99.5 up, so a rising camera pushes the world down.
    EXPECT_EQ(game->getWorldLayer()->getPosition(), Vec2(0, 1000.5f - 1100));
}

TEST_F(XayThapTest, DecorThatDriftedOffTheLeftComesBackFromTheRight) {
    XayThap* game = startGame();
    Sprite* cloud = game->getClouds()[1];
    Sprite* balloon = game->getBalloons()[2];
    Sprite* bonus = game->getBonusBalloon();
    // The limits differ by kind: about -180 for clouds, -580 for balloons and -3000 for the bonus
    // balloon. The values here lie one unit past them, so a single frame is enough to trigger the
    // return.
    cloud->setPositionX(-181);
    balloon->setPositionX(-581);
    bonus->setPositionX(-3001);
    // Just inside the limits: they stay.
    game->getClouds()[0]->setPositionX(-179);
    game->getBalloons()[0]->setPositionX(-579);
    runFrames(1);
    // The tolerances here and below leave room for drift within the same frame.
    EXPECT_NEAR(cloud->getPositionX(), 750 + 180, 1);
    // Height and scale are drawn anew on each return, so only their ranges can be checked: here
    // 467 to 867, with a scale from 0.8 up to but not including 1.6.
    EXPECT_GE(cloud->getPositionY(), 667 - 200);
    EXPECT_LE(cloud->getPositionY(), 667 + 200);
    EXPECT_GE(cloud->getScale(), 0.8f);
    EXPECT_LT(cloud->getScale(), 1.6f);
    EXPECT_NEAR(balloon->getPositionX(), 750 + 100 + 600, 2);
    EXPECT_GE(balloon->getPositionY(), 100);
    EXPECT_LE(balloon->getPositionY(), 300 + 30);
    EXPECT_NEAR(bonus->getPositionX(), 750 + 2500, 3);
    EXPECT_GE(bonus->getPositionY(), 667);
    EXPECT_LE(bonus->getPositionY(), 667 + 300);
    // The returning bonus balloon may wear either of two pictures.
    EXPECT_TRUE(bonus->getResourceName() == "TeethTower/baloon/11.png" ||
                bonus->getResourceName() == "TeethTower/baloon/12.png");
    EXPECT_LT(game->getClouds()[0]->getPositionX(), 0);
    EXPECT_LT(game->getBalloons()[0]->getPositionX(), 0);
}

TEST_F(XayThapTest, TheHookSwingsLeftThenRightThenBackReadingTheSwingTimeEachCycle) {
    XayThap* game = startGame();
    Sprite* hook = game->getHook();
    // To a frame's swing.
    runSeconds(3.5f);
    EXPECT_NEAR(hook->getPositionX(), -590, 4);
    // A full cycle is four swing times: one out to the left, two across to the right, one back, so
    // 3.5 + 7 + 3.5 = 14 seconds. The hook covers 600 in 3.5 seconds, about 171 a second, so a
    // tolerance of 4 forgives roughly 0.02 seconds.
    runSeconds(7);
    EXPECT_NEAR(hook->getPositionX(), 590, 4);
    runSeconds(3.5f);
    EXPECT_NEAR(hook->getPositionX(), 10, 4);
    EXPECT_FLOAT_EQ(hook->getPositionY(), -90);
}

TEST_F(XayThapTest, ATapDropsABlockWhereTheHookHoldsItAndTurnsGravityOn) {
    XayThap* game = startGame();
    holdPhysics(game);
    hookAtRest(game);
    tapAt(kTap);
    ASSERT_EQ(game->getBlocks().size(), 1u);
    Sprite* block = game->getBlocks()[0];
    EXPECT_EQ(block->getName(), "crate0");
    EXPECT_EQ(block->getTag(), XayThap::kBlockTag);
    EXPECT_EQ(block->getParent(), game->getWorldLayer());
    // The hanging block is placed relative to its parent, so its position is converted to world
    // space. The dropped block is a child of the world layer, but before the camera moves that
    // layer lies at the origin with scale 1, so the two can be compared.
    const Vec2 hanging = game->getHangingBlock()->getParent()->convertToWorldSpace(game->getHangingBlock()->getPosition());
    EXPECT_FLOAT_EQ(block->getPositionX(), hanging.x);
    EXPECT_FLOAT_EQ(block->getPositionY(), 795);
    EXPECT_NE(PhysicsBody::getFromNode(block), nullptr);
    // The tap also gives the check strip its body, which lets the strip report the falling block.
    EXPECT_NE(PhysicsBody::getFromNode(game->getCheckStrip()), nullptr);
    EXPECT_EQ(game->getPhysicsWorld()->getGravity(), Vec2(0, -4000));
    // The hanging block is made transparent, not removed, so its position can still be read.
    EXPECT_EQ(game->getHangingBlock()->getOpacity(), 0);
    EXPECT_TRUE(game->isBusy());
}

TEST_F(XayThapTest, TapsAreRefusedFromATapUntilASecondAfterItsDropScored) {
    XayThap* game = startGame();
    holdPhysics(game);
    // Past the build's own clearing of the flag half a second in.
    runSeconds(0.5f);
    tapAt(kTap);
    // Two seconds without a landing don't free the taps: the waiting second counts from the score,
    // not from the tap.
    runSeconds(2);
    tapAt(kTap);
    EXPECT_EQ(game->getBlocks().size(), 1u);
    land(game);
    // At 0.9 seconds after the score the tap is still refused; the further 0.1 completes the
    // second.
    runSeconds(0.9f);
    tapAt(kTap);
    EXPECT_EQ(game->getBlocks().size(), 1u);
    runSeconds(0.1f);
    EXPECT_FALSE(game->isBusy());
    tapAt(kTap);
    EXPECT_EQ(game->getBlocks().size(), 2u);
    EXPECT_EQ(game->getBlocks()[1]->getName(), "crate1");
    // The crane has risen by one floor, so the second block starts at 946.
    EXPECT_FLOAT_EQ(game->getBlocks()[1]->getPositionY(), 795 + 151);
}

TEST_F(XayThapTest, OnlyTheFirstContactOfADropScoresAndTheDeadStripNeverDoes) {
    XayThap* game = startGame();
    holdPhysics(game);
    tapAt(kTap);
    PhysicsWorld* world = game->getPhysicsWorld();
    Sprite* block = game->getBlocks()[0];
    // Touching the dead strip neither scores nor uses up the drop's one scoring contact, as the
    // next contact still counts.
    world->injectContactBegin(shapeOf(game->getDeadStrip()), shapeOf(block));
    EXPECT_EQ(game->getFloors(), 0);
    EXPECT_EQ(count("audio", "Sound/TakeFish.mp3"), 0);
    world->injectContactBegin(shapeOf(game->getCheckStrip()), shapeOf(block));
    // The same block touching the base after the check strip adds nothing, so one drop can't score
    // twice.
    world->injectContactBegin(shapeOf(block), shapeOf(game->getBaseBlock()));
    EXPECT_EQ(game->getFloors(), 1);
    EXPECT_EQ(game->getCrateCount(), 1);
    EXPECT_EQ(game->getDropOffset(), 151);
    EXPECT_EQ(count("audio", "Sound/TakeFish.mp3"), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1 / 10");
    EXPECT_EQ(Lib::string_score_current, "1");
    EXPECT_EQ(bestScore(), 1);
    // The check strip's body leaves the world at once; the strips, the crane
    // and the camera rise a floor.
    EXPECT_EQ(PhysicsBody::getFromNode(game->getCheckStrip())->getWorld(), nullptr);
    // Taken before another frame runs, while the rise has not yet begun. The wait of 1.02 seconds
    // then covers the whole movement.
    const float craneY = game->getCrane()->getPositionY();
    const float cameraY = game->getCamera()->getPositionY();
    runSeconds(1.02f);
    EXPECT_FLOAT_EQ(game->getCrane()->getPositionY(), craneY + 151);
    EXPECT_FLOAT_EQ(game->getTapArea()->getPositionY(), 667 + 151);
    EXPECT_FLOAT_EQ(game->getCamera()->getPositionY(), cameraY + 151);
    EXPECT_FLOAT_EQ(game->getCheckStrip()->getPositionY(), 1334.0f / 3 + 151);
    // Both strips rise by the same 151 as the crane and the camera, so the distances between them
    // stay as they were.
    EXPECT_FLOAT_EQ(game->getDeadStrip()->getPositionY(), 200 + 151);
}

TEST_F(XayThapTest, TheSwingQuickensAQuarterSecondAFloorDownToTwoSeconds) {
    // Starting from 3.5, floor n gives 3.5 - 0.25 * n: floor 1 gives 3.25 and floor 6 gives 2.0.
    // Floor 7 would come to 1.75 and is held at 2.0.
    const float expected[] = {3.25f, 3.0f, 2.75f, 2.5f, 2.25f, 2.0f, 2.0f, 2.0f};
    XayThap* game = startGame();
    holdPhysics(game);
    for (int floor = 1; floor <= 8; ++floor) {
        scoreFloors(game, 1);
        EXPECT_FLOAT_EQ(game->getSwingTime(), expected[floor - 1]) << floor;
    }
}

TEST_F(XayThapTest, FromTheSeventhDropTheBlockFourPlacesBelowTheNewOneTurnsStatic) {
    XayThap* game = startGame();
    holdPhysics(game);
    // Six drops freeze nothing; the rule starts with the seventh.
    scoreFloors(game, 6);
    for (Sprite* block : game->getBlocks()) EXPECT_TRUE(PhysicsBody::getFromNode(block)->isDynamic());
    scoreFloors(game, 1);
    const auto& blocks = game->getBlocks();
    ASSERT_EQ(blocks.size(), 7u);
    // With seven blocks the newest is index 6, and four places below it is index 2. The first two
    // stay dynamic because the rule looks at one block per drop and doesn't go back to earlier
    // ones. The eighth drop then freezes index 3.
    const std::vector<bool> dynamic{true, true, false, true, true, true, true};
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(PhysicsBody::getFromNode(blocks[i])->isDynamic(), dynamic[i]) << i;
    scoreFloors(game, 1);
    EXPECT_FALSE(PhysicsBody::getFromNode(blocks[3])->isDynamic());
    EXPECT_TRUE(PhysicsBody::getFromNode(blocks[4])->isDynamic());
}

TEST_F(XayThapTest, TenFloorsSetTheWinFlagsOnceAndPlayGoesOnUntilABlockReachesTheDeadStrip) {
    XayThap* game = startGame();
    holdPhysics(game);
    scoreFloors(game, 9);
    EXPECT_FALSE(game->isWon());
    EXPECT_FALSE(Lib::is_win_game);
    scoreFloors(game, 1);
    EXPECT_TRUE(game->isWon());
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_TRUE(Lib::is_done_achivement);
    // Reaching ten floors sets the flags but shows no popup; that waits until the game ends.
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    scoreFloors(game, 1);
    EXPECT_EQ(game->getFloors(), 11);
    EXPECT_EQ(game->getScoreLabel()->getString(), "11 / 10");
    // The next block misses and falls onto the strip.
    tapAt(kTap);
    game->getBlocks().back()->setPosition(game->getDeadStrip()->getPosition());
    // Contacts aren't injected here, so the end has to come from the game's own look at where the
    // block is, made within one frame.
    runFrames(1);
    EXPECT_TRUE(game->isDead());
    EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 1);
    // A fall after the win leads to the win popup, not the game over one.
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_XayThap_win"), 1);
    // The missed block adds no floor, so the score stays at 11.
    EXPECT_EQ(Lib::string_score_current, "11");
    EXPECT_EQ(bestScore(), 11);
    // The taps are gone; the camera goes home.
    runSeconds(1.1f);
    tapAt(kTap);
    // Eleven scored blocks and the missed one make twelve; the tap after the end must not add a
    // thirteenth.
    EXPECT_EQ(game->getBlocks().size(), 12u);
    EXPECT_EQ(game->getCamera()->getPosition(), Vec2(375, 667));
}

TEST_F(XayThapTest, TenFloorsOnTheUnlockRoadUnlockTheTool) {
    enterUnlockRoad();
    XayThap* game = startGame();
    holdPhysics(game);
    scoreFloors(game, 10);
    // On the unlock road the same ten floors unlock the tool and leave check_done_game unset.
    EXPECT_TRUE(Lib::unlock_tool);
    EXPECT_FALSE(Lib::check_done_game);
}

TEST_F(XayThapTest, AFallBeforeTenFloorsEndsInTheGameOverPopupAndKeepsAHigherBestScore) {
    UserDefault::getInstance()->setIntegerForKey(XayThap::kBestScoreKey, 5);
    XayThap* game = startGame();
    holdPhysics(game);
    scoreFloors(game, 2);
    // Two floors are fewer than the stored 5, so the best score isn't overwritten, neither while
    // playing nor when the game ends.
    EXPECT_EQ(bestScore(), 5);
    tapAt(kTap);
    game->getBlocks().back()->setPosition(game->getDeadStrip()->getPosition());
    runFrames(1);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_XayThap_lost"), 1);
    EXPECT_EQ(Lib::string_score_current, "2");
    EXPECT_EQ(bestScore(), 5);
}

TEST_F(XayThapTest, QuittingAfterTheWinRunsTheWinFlowOnceEvenIfABlockStillFalls) {
    XayThap* game = startGame();
    holdPhysics(game);
    scoreFloors(game, 10);
    // Leaves a block in the air that has neither landed nor missed when the player quits.
    tapAt(kTap);
    game->outGame();
    // After the win, confirming the quit brings up the win popup.
    game->getPopupOutGame()->outGame();
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_XayThap_win"), 1);
    game->getBlocks().back()->setPosition(game->getDeadStrip()->getPosition());
    // The block is on the dead strip now, but the game has already ended, so there is no hit sound
    // and no second win.
    runFrames(2);
    EXPECT_EQ(count("analytics", "minigame_XayThap_win"), 1);
    EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 0);
    // Asking again directly must not repeat the win flow either.
    game->setOutGame();
    EXPECT_EQ(count("analytics", "minigame_XayThap_win"), 1);
}

// A block still falling when the player quits lands during the fade to the
// menu: the game being left ends no more.
TEST_F(XayThapTest, ABlockFallingWhenThePlayerLeavesEndsNothing) {
    XayThap* game = startGame();
    // The reference keeps the layer alive for the checks below, whatever the scene change
    // releases.
    RefPtr<XayThap> keep(game);  // past its scene's end
    holdPhysics(game);
    scoreFloors(game, 2);
    tapAt(kTap);
    game->outGame();
    game->getPopupOutGame()->outGame();
    game->getBlocks().back()->setPosition(game->getDeadStrip()->getPosition());
    runFrames(2);
    EXPECT_EQ(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("audio", "sounds/lose_game.mp3"), 0);
    EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 0);
    // Quitting logs one loss by itself. A fall that still ended the game would add a second, along
    // with the hit and losing sounds that are checked above.
    EXPECT_EQ(count("analytics", "minigame_XayThap_lost"), 1) << "only the popup's";
}

TEST_F(XayThapTest, TheGameRunsOnUnderTheQuitPopup) {
    XayThap* game = startGame();
    game->outGame();
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    // The popup doesn't pause the game: time runs at full speed and the hook moves on behind it.
    EXPECT_FLOAT_EQ(timeScale(), 1);
    const float x = game->getHook()->getPositionX();
    runFrames(5);
    EXPECT_NE(game->getHook()->getPositionX(), x);
    game->getPopupOutGame()->cancel();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
}

TEST_F(XayThapTest, RealPhysicsLandsABlockOnTheBaseAndLetsAMissFallOntoTheDeadStrip) {
    XayThap* game = startGame();
    // With the swing stopped the block falls straight onto the base, so the result doesn't hang on
    // when the tap comes.
    hookAtRest(game);
    tapAt(kTap);
    runSeconds(1);
    EXPECT_EQ(game->getFloors(), 1);
    // Lets the block settle and the second of refused taps pass before the next drop.
    runSeconds(1);
    Sprite* landed = game->getBlocks()[0];
    // Resting on the base: one floor above it, a little into it at most.
    EXPECT_NEAR(landed->getPositionY(), 300 + 151, 2);
    EXPECT_FALSE(game->isDead());
    // The next one far to the left falls past the tower.
    game->getHook()->setPosition(-590, -90);
    tapAt(kTap);
    // The block falls 600 to the left of the tower, twice a block's width of 300, so it can't
    // touch the landed one.
    runSeconds(2);
    EXPECT_TRUE(game->isDead());
    EXPECT_EQ(game->getFloors(), 1);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
}

// Blocks one floor tall keep the dead strip the same distance under the top
// block however high the tower grows.
TEST_F(XayThapTest, RealPhysicsStacksPastTenFloorsWithoutTheDeadStripReachingTheTop) {
    XayThap* game = startGame();
    hookAtRest(game);
    for (int floor = 1; floor <= 12; ++floor) {
        tapAt(kTap);
        // Long enough for a real fall and the second of refused taps that follows it. The
        // assertions stop at the first floor that goes wrong, since later floors would stand on
        // it.
        runSeconds(1.6f);
        ASSERT_EQ(game->getFloors(), floor);
        ASSERT_FALSE(game->isDead()) << floor;
    }
    runSeconds(2);
    EXPECT_FALSE(game->isDead());
    EXPECT_TRUE(game->isWon());
    // Measures from the lower edge of the top block to the upper edge of the dead strip; the gap
    // must stay above 5 after twelve floors.
    const float top = game->getBlocks().back()->getBoundingBox().getMinY();
    const Rect strip = game->getDeadStrip()->getBoundingBox();
    EXPECT_GT(top - strip.getMaxY(), 5);
}

TEST_F(XayThapTest, ABlockThatGetsNoBodyIsTakenAwayAndLaterTapsWork) {
    XayThap* game = startGame();
    holdPhysics(game);
    // A shapes file without the block's body, and nothing cached to fall back on.
    PhysicsShapeCache::getInstance()->removeAllShapes();
    std::string shapes = committed(XayThap::kShapesFile);
    const size_t at = shapes.find("<key>tower3</key>");
    // Stops here if the key isn't found, as replace() would throw on such a position.
    ASSERT_NE(at, std::string::npos);
    // Only the key changes, so the file can still be parsed but holds no body under the name the
    // first block asks for.
    shapes.replace(at, std::string("<key>tower3</key>").size(), "<key>renamed</key>");
    resources.write(XayThap::kShapesFile, shapes);
    tapAt(kTap);
    // A failed drop must undo itself: no entry in the list, no node left in the world layer, and
    // taps free again at once.
    EXPECT_TRUE(game->getBlocks().empty());
    EXPECT_EQ(game->getWorldLayer()->getChildByName("crate0"), nullptr);
    EXPECT_FALSE(game->isBusy());
    EXPECT_TRUE(logged("tower3"));
    // The next tap finds the body, so the shapes file is read again after a failure.
    resources.write(XayThap::kShapesFile, committed(XayThap::kShapesFile));
    tapAt(kTap);
    EXPECT_EQ(game->getBlocks().size(), 1u);
}

TEST_F(XayThapTest, ReplayAndTheHiddenRestartFadeToANewTowerIn0Point4Seconds) {
    XayThap* game = startGame();
    game->replayGame();
    // The new world steps on its own while the fade lasts.
    runFrames(2);
    TransitionScene* fade = Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    auto* incoming = dynamic_cast<PhysicsScene*>(fade->getInScene());
    ASSERT_NE(incoming, nullptr);
    EXPECT_TRUE(incoming->getPhysicsWorld()->isAutoStep());
    EXPECT_GE(count("audio", "\"op\":\"stopMusic\",\"file\":\"sounds/bg_music_xay_thap.mp3\""), 1);
    EXPECT_EQ(count("analytics", "minigame_XayThap_btn_replay"), 1);
    EXPECT_EQ(count("scene", "\"transition\":\"fade\",\"duration\":0.4"), 1);
    // Outlasts the 0.4 second fade, so the new scene is the running one.
    runSeconds(0.5f);
    auto* replayed = dynamic_cast<XayThap*>(Director::getInstance()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, game);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getClassName(), "PhysicsScene");
    // Once the fade is over the game steps the world itself, as it does when entered directly;
    // both at once would advance the physics twice.
    EXPECT_FALSE(replayed->getPhysicsWorld()->isAutoStep());
    // The hidden restart button's handler takes the same road. The log still holds the first fade,
    // hence the count of 2.
    replayed->btnTouchEvent(nullptr, Widget::TouchEventType::ENDED);
    EXPECT_EQ(count("scene", "\"transition\":\"fade\",\"duration\":0.4"), 2);
}
