/*
 * Plays the ping-pong mini-game from build to win, loss, quit and replay, and checks its state,
 * its log lines and its timing. A test picks a level through the random seed, starts the scene,
 * and usually stops the physics stepping so that the contacts it injects between the ball and
 * another node are the ones that count. Time is then advanced in frames or seconds to just before
 * or after a delayed step. Contacts are told apart by node names, and tags carry small pieces of
 * state such as the index of a gap's tooth.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "base/Random.h"
#include "core/events/InputQueue.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupOutGame.h"
#include "minigames/PingPongVirus.h"
#include "minigames/VirusPingPong.h"
#include "particles/ParticleSystemQuad.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

// The mini-game fixture with the ping-pong pictures at their catalogue sizes
// (teeth 80 x 76, pillow 260 x 120, hands 30 x 40) and skeletons of one
// region with the animations the game plays. The window is 750 x 1334 at
// scale 1: the pillow rests at (375, 143), the ball at (375, 206).
class PingPongVirusTest : public MiniGameTest {
protected:
    // The base set-up comes first, since it prepares the stage and raises the outcome flags. The
    // pictures must be written before a game is built, because positions and body sizes follow
    // from their sizes.
    void SetUp() override {
        MiniGameTest::SetUp();
        const std::string folder = "images/minigames/PingPongVirus/";
        // As tall as the window: the background's scale is 1.
        writePicture(folder + "bg.jpg", 2, 1334);
        writePicture(folder + "heartbar.png", 300, 50);
        writePicture(folder + "pillow.png", 260, 120);
        writePicture(folder + "teeth.png", 80, 76);
        writePicture(folder + "teeth_shadow.png", 80, 76);
        writePicture(folder + "left_hand.png", 30, 40);
        writePicture(folder + "right_hand.png", 30, 40);
        writePicture("images/minigames/BridgeVirus/heart0.png", 50, 50);
        writePicture("images/minigames/BridgeVirus/heart1.png", 50, 50);
        writePicture("images/cham.png", 1, 1);
        // One skeleton text serves all three files, as it holds the animations of pillow, ball and
        // virus together.
        for (const char* stem : {"pillow_spine", "teeth_spine", "virus"})
            resources.write(folder + stem + ".json", kSkeleton);
        resources.write("sounds/bg_music_hit_virus.mp3", "x");
        writeMenuPictures();
        addFrame("home_button.png", 100, 100);
    }

    // A game whose level draw comes out as `level` (the first draw of the build).
    PingPongVirus* startGame(int level) {
        // Looks for a seed whose first draw from 1 to 5 is the wanted level. The level must lie in
        // that range, or the loop never ends.
        for (uint32_t seed = 1;; ++seed) {
            Random::seed(seed);
            if (Random::range(1, 5) != level) continue;
            // The trial draw has moved the generator on. Seeding again makes the build repeat that
            // same draw.
            Random::seed(seed);
            break;
        }
        Scene* scene = PingPongVirus::createScene();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        auto* game = dynamic_cast<PingPongVirus*>(scene->getChildren().at(0));
        EXPECT_EQ(game->getLevel(), level);
        return game;
    }
    // No stepping: only injected contacts happen.
    static void holdPhysics(PingPongVirus* game) { game->getPhysicsWorld()->setAutoStep(false); }
    // Gives the node's first shape, or null when it has no body or a body without shapes.
    static PhysicsShape* shapeOf(Node* node) {
        PhysicsBody* body = PhysicsBody::getFromNode(node);
        return body && !body->getShapes().empty() ? body->getShapes().at(0) : nullptr;
    }
    // Passes the ball as the second shape of the contact. The test of either order injects one the
    // other way round.
    static void touchBall(PingPongVirus* game, Node* other) {
        game->getPhysicsWorld()->injectContactBegin(shapeOf(other), shapeOf(game->getBall()));
    }
    // Reads track 0 and gives an empty text when nothing plays there, so a missing animation shows
    // up as a failed comparison.
    static std::string animationOf(SkeletonAnimation* skeleton) {
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "";
    }
    // Counts visible sprites, not the stored number, so tests can check that the display follows
    // the hearts left.
    static int shownHearts(const PingPongVirus* game) {
        int shown = 0;
        for (Sprite* heart : game->getHeartSprites()) shown += heart->isVisible() ? 1 : 0;
        return shown;
    }

// A one-second turn of the root bone by 10 degrees. It is a macro because it has to join the
// neighbouring string literals at compile time.
#define kTurn R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":10}]}}})"
    // Besides the default skin there are Yellow, Purple and Green, each with the same 60 x 60
    // region. Names are case-sensitive, so "ilde" and "Idle" are two separate animations.
    static constexpr const char* kSkeleton =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
        R"("skins":{"default":{"body":{"body":{"type":"region","width":60,"height":60}}},)"
        R"("Yellow":{"body":{"body":{"type":"region","width":60,"height":60}}},)"
        R"("Purple":{"body":{"body":{"type":"region","width":60,"height":60}}},)"
        R"("Green":{"body":{"body":{"type":"region","width":60,"height":60}}}},)"
        R"("animations":{"rangkocham":)" kTurn R"(,"rangchamgiua":)" kTurn R"(,"rangchamtrai":)" kTurn
        R"(,"rangchamphai":)" kTurn R"(,"ilde":)" kTurn R"(,"smile":)" kTurn R"(,"Idle":)" kTurn R"(,"Die":)" kTurn
        "}}";
#undef kTurn
};

TEST_F(PingPongVirusTest, BuildLaysHeartsTheRowThePillowTheBallAndTheWalls) {
    PingPongVirus* game = startGame(1);
    EXPECT_EQ(Lib::index_game, PingPongVirus::kGameIndex);
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\",\"file\":\"sounds/bg_music_hit_virus.mp3\",\"loop\":true,\"volume\":0.8"), 1);
    EXPECT_EQ(count("screen", "\"name\":\"PingPongVirus_scene\",\"class\":\"PingPongVirus_scene\""), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"minigame_PingPongVirus_start"}));
    EXPECT_EQ(game->getBackButton()->getPosition(), Vec2(70, 1334 - 60));
    ASSERT_EQ(game->getHeartSprites().size(), 3u);
    EXPECT_EQ(shownHearts(game), 3);
    // The row is centred on x = 590 with a step of 80, and 1274 is 60 below the top of the window.
    EXPECT_EQ(game->getHeartSprites()[0]->getPosition(), Vec2(590 - 80, 1274));
    EXPECT_EQ(game->getHeartSprites()[2]->getPosition(), Vec2(590 + 80, 1274));

    // Eight teeth centred on the window, 5 apart, the gap's tooth hidden under its marker.
    const auto& teeth = game->getTeeth();
    ASSERT_EQ(teeth.size(), 8u);
    // Eight teeth 80 wide with gaps of 5 repeat every 85. The first centre lies 3.5 steps left of
    // the middle, 375 - 297.5 = 77.5, and the last as far to the right, at 672.5.
    EXPECT_FLOAT_EQ(teeth[0]->getPositionX(), 375 - (5 * 3.5f + 80 * 3.5f));
    EXPECT_FLOAT_EQ(teeth[7]->getPositionX(), 375 + (5 * 3.5f + 80 * 3.5f));
    ASSERT_EQ(game->getGapShadows().size(), 1u);
    Sprite* shadow = game->getGapShadows()[0];
    EXPECT_EQ(shadow->getName(), "teeth_fill");
    // The marker's tag is the index of the tooth it stands for; the fill test finds its tooth the
    // same way.
    Sprite* gapTooth = teeth[static_cast<size_t>(shadow->getTag())];
    EXPECT_FALSE(gapTooth->isVisible());
    // The hidden tooth has no body until its gap is filled, whereas its visible neighbours have
    // theirs from the start.
    EXPECT_EQ(PhysicsBody::getFromNode(gapTooth), nullptr);
    EXPECT_EQ(shadow->getPosition(), gapTooth->getPosition());
    for (Sprite* tooth : teeth) {
        if (tooth != gapTooth) {
            EXPECT_NE(PhysicsBody::getFromNode(tooth), nullptr);
        }
    }

    // 60 is half the pillow's height, so its lower edge rests at 68 + 15 = 83.
    EXPECT_EQ(game->getPillow()->getPosition(), Vec2(375, 68 + 60 + 15));
    EXPECT_EQ(game->getPillow()->getTag(), 1);
    EXPECT_EQ(animationOf(game->getPillowSkeleton()), "rangkocham");
    // 38 is half the height of the 76-high ball picture, which puts the ball's lower edge 25 above
    // the pillow's centre.
    EXPECT_EQ(game->getBall()->getPosition(), Vec2(375, 143 + 25 + 38));
    EXPECT_EQ(game->getBall()->getName(), "teeth_main");
    EXPECT_EQ(animationOf(game->getBallSkeleton()), "ilde");
    PhysicsBody* ball = game->getBallBody();
    EXPECT_TRUE(ball->isDynamic());
    EXPECT_FALSE(ball->isRotationEnabled());
    // With gravity off on the ball and zero in the world, a launched ball is not pulled down and
    // changes course through contacts.
    EXPECT_FALSE(ball->isGravityEnabled());
    EXPECT_FLOAT_EQ(ball->getVelocityLimit(), 2000);
    EXPECT_EQ(game->getBottomSensor()->getName(), "check_end");
    EXPECT_EQ(game->getBottomSensor()->getPosition(), Vec2(375, 15));
    EXPECT_EQ(game->getWallNode()->getPosition(), Vec2(375, (1040 + 48) / 2.0f));
    EXPECT_TRUE(game->getViruses().empty());
    // Entered without a transition: the hands are pinned already.
    EXPECT_EQ(game->getPhysicsWorld()->getAllJoints().size(), 2u);
    EXPECT_EQ(game->getPhysicsWorld()->getGravity(), Vec2::ZERO);
}

TEST_F(PingPongVirusTest, TheLevelGivesTheGapsAndTheVirusGroups) {
    // Each level above 1 adds a group of three viruses, so the count is 3 x (level - 1). The
    // second gap comes with level 4.
    const struct {
        int level;
        int gaps;
        size_t viruses;
    } cases[] = {{1, 1, 0}, {2, 1, 3}, {3, 1, 6}, {4, 2, 9}, {5, 2, 12}};
    for (const auto& row : cases) {
        PingPongVirus* game = startGame(row.level);
        EXPECT_EQ(game->getNumberOfGaps(), row.gaps) << row.level;
        EXPECT_EQ(game->getGapShadows().size(), static_cast<size_t>(row.gaps)) << row.level;
        EXPECT_EQ(game->getViruses().size(), row.viruses) << row.level;
        // Whole groups of three slots, none twice.
        std::vector<int> slots = game->getVirusSlots();
        // Each group starts at a multiple of 3 and fills the two slots after it, for example 6, 7,
        // 8. The groups themselves may come in any order.
        for (size_t i = 0; i < slots.size(); i += 3) {
            EXPECT_EQ(slots[i] % 3, 0);
            EXPECT_EQ(slots[i + 1], slots[i] + 1);
            EXPECT_EQ(slots[i + 2], slots[i] + 2);
        }
        // Sorting comes after the group check because it loses the order drawn. With equal slots
        // side by side, unique() returns the end exactly when none repeats.
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end());
        // Ends the running scene, so the next row can start its own as the first one.
        Director::getInstance()->reset();
    }
}

TEST_F(PingPongVirusTest, VirusesStandOnTheirSlotsAndPatrolAroundThem) {
    // Level 5 has twelve viruses for twelve slots, so every place in the table is checked whatever
    // order is drawn.
    PingPongVirus* game = startGame(5);
    const auto& viruses = game->getViruses();
    ASSERT_EQ(viruses.size(), 12u);
    // The distance between neighbours in a group: 80 plus a space of 10.
    const float v = 80 + 10;
    // Indexed by slot, three to a group. Slot 3, for example, stands at x = 375 + 140 - 90 = 425
    // and patrols 70 to either side.
    const struct {
        float x;
        float y;
        float range;
    } places[12] = {{375 - v, 475, 120},       {375, 475, 120},      {375 - 170, 655, 50},  {375 + 140 - v, 655, 70},
                    {375 + 140, 655, 70},      {375 + 140 + v, 655, 70}, {375 - 150 - v, 825, 75}, {375 - 150, 825, 75},
                    {375 - 150 + v, 825, 75},  {375 + 120 - v, 925, 75}, {375 + 120, 925, 75},  {375 + 120 + v, 925, 75}};
    for (size_t i = 0; i < viruses.size(); ++i) {
        VirusPingPong* virus = viruses[i];
        // The list of viruses follows the draw, so the slot number leads from a virus to its
        // place.
        const auto& place = places[game->getVirusSlots()[i]];
        EXPECT_EQ(virus->originPosition, Vec2(place.x, place.y)) << i;
        EXPECT_FLOAT_EQ(virus->moveRange, place.range) << i;
        EXPECT_EQ(virus->getName(), "virus");
        EXPECT_EQ(virus->getTag(), static_cast<int>(i));
        EXPECT_NE(virus->getChildByName("child"), nullptr);
        EXPECT_GE(virus->moveDuration, 2);
        EXPECT_LE(virus->moveDuration, 3);
    }
    // The first leg covers one range, in the group's direction.
    VirusPingPong* first = viruses[0];
    // One moveDuration is the time of a single leg, so the virus should now be at the turning
    // point.
    runSeconds(static_cast<float>(first->moveDuration));
    // Direction 1 goes left and any other value right. A virus from x = 285 with range 120 ends
    // its first leg at 165 or 405; the tolerance of 2 covers the frame steps.
    const float expected = first->originPosition.x + (first->moveDirection == 1 ? -1 : 1) * first->moveRange;
    EXPECT_NEAR(first->getPositionX(), expected, 2);
    EXPECT_FLOAT_EQ(first->getPositionY(), first->originPosition.y);
}

TEST_F(PingPongVirusTest, TwoSecondsAfterTheBuildTheBallIsLaunchedUpAndRightAt45Degrees) {
    PingPongVirus* game = startGame(1);
    // With stepping off, no contact or speed limit can alter the launch velocity before it is
    // read.
    holdPhysics(game);
    // 1.9 and then 0.2 seconds place one check on each side of the two-second launch.
    runSeconds(1.9f);
    EXPECT_FALSE(game->isStarted());
    EXPECT_EQ(game->getBallBody()->getVelocity(), Vec2::ZERO);
    runSeconds(0.2f);
    EXPECT_TRUE(game->isStarted());
    const Vec2 velocity = game->getBallBody()->getVelocity();
    EXPECT_GT(velocity.x, 0);
    // Equal positive components mean exactly 45 degrees up and to the right.
    EXPECT_FLOAT_EQ(velocity.x, velocity.y);
    // 4 x 10^6 on each axis over the ball's mass.
    EXPECT_NEAR(velocity.x, 4e6f / game->getBallBody()->getMass(), 1);
    EXPECT_EQ(animationOf(game->getBallSkeleton()), "smile");
    EXPECT_EQ(animationOf(game->getPillowSkeleton()), "rangchamgiua");
}

TEST_F(PingPongVirusTest, ThePillowIsGrabbedInsideItsBoxByOneFingerAndFollowsOnlyInPlay) {
    PingPongVirus* game = startGame(1);
    holdPhysics(game);
    InputQueue* input = Director::getInstance()->getInputQueue();
    // Outside the box: not grabbed.
    input->touchDown(1, Vec2(375, 300));
    runFrames(1);
    // Tag 1 means the pillow is free and 0 that a finger holds it. Its box reaches from 83 to 203
    // in height, so a touch at y = 300 misses.
    EXPECT_EQ(game->getPillow()->getTag(), 1);
    input->touchUp(1, Vec2(375, 300));
    // Inside: held, with the touch sound; before the launch it does not move.
    input->touchDown(1, Vec2(375, 143));
    runFrames(1);
    EXPECT_EQ(game->getPillow()->getTag(), 0);
    EXPECT_EQ(count("audio", "sounds/touch_on_tool.mp3"), 1);
    input->touchMove(1, Vec2(425, 143));
    runFrames(1);
    EXPECT_FLOAT_EQ(game->getPillow()->getPositionX(), 375);
    // A second finger cannot take it.
    input->touchDown(2, Vec2(380, 143));
    runFrames(1);
    EXPECT_EQ(count("audio", "sounds/touch_on_tool.mp3"), 1);
    input->touchUp(2, Vec2(380, 143));
    // Runs past the launch with the first finger still down.
    runSeconds(2);
    // The pillow moves by the step since the last touch event: 475 - 425 = 50, so 375 becomes 425.
    // The earlier move counts as seen although it shifted nothing; otherwise the pillow would jump
    // by 100. The change in y is ignored.
    input->touchMove(1, Vec2(475, 150));
    runFrames(1);
    EXPECT_FLOAT_EQ(game->getPillow()->getPositionX(), 425);
    EXPECT_FLOAT_EQ(game->getPillow()->getPositionY(), 143);
    // A step of 1000 would put the centre at 1425, so the limit of 750 - 130 = 620 applies.
    input->touchMove(1, Vec2(1475, 150));
    runFrames(1);
    EXPECT_FLOAT_EQ(game->getPillow()->getPositionX(), 750 - 130);
    input->touchUp(1, Vec2(1475, 150));
    runFrames(1);
    EXPECT_EQ(game->getPillow()->getTag(), 1);
}

TEST_F(PingPongVirusTest, ThePillowsCentreStaysWithinHalfItsWidthOfTheEdges) {
    // With half a width of 130 in a window of 750, the centre may go from 130 to 620. The rows
    // test both limits, their inner neighbours and points beyond them.
    const struct {
        float x;
        float clamped;
    } cases[] = {{-50, 130}, {130, 130}, {131, 131}, {375, 375}, {619, 619}, {620, 620}, {900, 620}};
    for (const auto& row : cases) EXPECT_FLOAT_EQ(PingPongVirus::clampPillowX(row.x, 130, 750), row.clamped) << row.x;
}

TEST_F(PingPongVirusTest, ContactsAreJudgedByNamesInEitherOrder) {
    // Level 2 is the lowest that has viruses.
    PingPongVirus* game = startGame(2);
    holdPhysics(game);
    PhysicsWorld* world = game->getPhysicsWorld();
    VirusPingPong* virus = game->getViruses()[1];
    // The ball as shape A this time.
    world->injectContactBegin(shapeOf(game->getBall()), shapeOf(virus));
    EXPECT_EQ(count("audio", "sounds/ping_pong_virus/hit.mp3"), 1);
    EXPECT_EQ(count("audio", "Sound/sfx_hit.mp3"), 1);
    // The hit virus leaves the physics world at once, so it cannot be hit again while it falls.
    EXPECT_EQ(PhysicsBody::getFromNode(virus)->getWorld(), nullptr);
    EXPECT_EQ(animationOf(dynamic_cast<SkeletonAnimation*>(virus->getChildByName("child"))), "Die");
    // Taken before the fall, which covers one window height of 1334.
    const float y = virus->getPositionY();
    runSeconds(3);
    EXPECT_NEAR(virus->getPositionY(), y - 1334, 10);

    // The paddle's sides: the ball 30 or more left or right of its centre.
    const struct {
        // 30 itself belongs to the side and 29 to the middle, on the left as on the right.
        float offset;
        const char* animation;
    } sides[] = {{-30, "rangchamtrai"}, {-29, "rangchamgiua"}, {29, "rangchamgiua"}, {30, "rangchamphai"}};
    for (const auto& side : sides) {
        game->getBall()->setPositionX(game->getPillow()->getPositionX() + side.offset);
        touchBall(game, game->getPillow());
        EXPECT_EQ(animationOf(game->getPillowSkeleton()), side.animation) << side.offset;
    }
    // One hit from the virus and four from the pillow make five.
    EXPECT_EQ(count("audio", "sounds/ping_pong_virus/hit.mp3"), 5);
    // Anything else: nothing.
    touchBall(game, game->getTeeth()[0]);
    touchBall(game, game->getWallNode());
    EXPECT_EQ(count("audio", "sounds/ping_pong_virus/hit.mp3"), 5);
    EXPECT_EQ(game->getHearts(), 3);
}

TEST_F(PingPongVirusTest, ALostBallCostsAHeartBlinksAndIsRelaunchedTwoSecondsLater) {
    PingPongVirus* game = startGame(1);
    holdPhysics(game);
    runSeconds(2.1f);
    // Ball and pillow are moved off their start positions, so that their return can be seen.
    game->getBall()->setPosition(300, 40);
    game->getPillow()->setPositionX(500);
    touchBall(game, game->getBottomSensor());
    EXPECT_EQ(count("audio", "Sound/sfx_die.mp3"), 1);
    EXPECT_EQ(game->getHearts(), 2);
    EXPECT_EQ(shownHearts(game), 2);
    EXPECT_FALSE(game->getHeartSprites()[2]->isVisible());
    EXPECT_FALSE(game->isStarted());
    EXPECT_EQ(game->getBallBody()->getVelocity(), Vec2::ZERO);
    // A limit of 0 holds the ball still until the relaunch restores 2000.
    EXPECT_FLOAT_EQ(game->getBallBody()->getVelocityLimit(), 0);
    EXPECT_FALSE(game->getBall()->isVisible());
    EXPECT_FALSE(game->getLeftHand()->isVisible());
    // The positions are reset in a later frame and not within the contact itself, so the test lets
    // one pass before reading them.
    runFrames(1);
    EXPECT_EQ(game->getBall()->getPosition(), game->getBallStartPosition());
    EXPECT_EQ(game->getPillow()->getPosition(), game->getPillowStartPosition());
    // The blink starts hidden, and 0.1 seconds later ball and hands are showing again.
    runSeconds(0.1f);
    EXPECT_TRUE(game->getBall()->isVisible());
    EXPECT_TRUE(game->getRightHand()->isVisible());
    runSeconds(1.9f);
    EXPECT_TRUE(game->isStarted());
    EXPECT_FLOAT_EQ(game->getBallBody()->getVelocityLimit(), 2000);
    EXPECT_GT(game->getBallBody()->getVelocity().y, 0);
}

TEST_F(PingPongVirusTest, TheThirdLostBallEndsTheGameAndStopsTheWorldWithARelaunchPending) {
    PingPongVirus* game = startGame(1);
    runSeconds(2.1f);
    // Stepping stops after the launch, so the ball cannot reach the sensor by itself and cost an
    // extra heart.
    holdPhysics(game);
    touchBall(game, game->getBottomSensor());
    // Waits out the two-second relaunch, so the next loss happens in play.
    runSeconds(2.1f);
    touchBall(game, game->getBottomSensor());
    // Just one second this time: the second relaunch is still due when the last heart goes.
    runSeconds(1);
    // Switched on again so that the game's own stopping of the world can be observed.
    game->getPhysicsWorld()->setAutoStep(true);
    touchBall(game, game->getBottomSensor());
    EXPECT_EQ(game->getHearts(), 0);
    EXPECT_EQ(shownHearts(game), 0);
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_FALSE(game->getPhysicsWorld()->isAutoStep());
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(count("analytics", "minigame_PingPongVirut_lost"), 1);
    // The relaunch still comes, but the ball no longer moves; contacts do nothing.
    runSeconds(2.5f);
    EXPECT_EQ(game->getBall()->getPosition(), game->getBallStartPosition());
    touchBall(game, game->getBottomSensor());
    EXPECT_EQ(game->getHearts(), 0);
    // Three losses gave three sounds; the fourth contact came after the end and stayed silent.
    EXPECT_EQ(count("audio", "Sound/sfx_die.mp3"), 3);
}

TEST_F(PingPongVirusTest, AFilledGapShowsItsToothThenTheCloneFliesBackAndTheLastGapWins) {
    // Level 4 has two gaps, so the first fill does not yet win.
    PingPongVirus* game = startGame(4);
    holdPhysics(game);
    ASSERT_EQ(game->getGapShadows().size(), 2u);
    Sprite* firstShadow = game->getGapShadows()[0];
    Sprite* firstTooth = game->getTeeth()[static_cast<size_t>(firstShadow->getTag())];
    runSeconds(2.1f);
    touchBall(game, firstShadow);
    EXPECT_EQ(count("audio", "sounds/ping_pong_virus/done.mp3"), 1);
    EXPECT_EQ(game->getFilledGaps(), 1);
    EXPECT_FALSE(game->canFill());
    EXPECT_FALSE(firstShadow->isVisible());
    EXPECT_EQ(PhysicsBody::getFromNode(firstShadow)->getWorld(), nullptr);
    EXPECT_TRUE(firstTooth->isVisible());
    // The tooth is shown at once but gets its body about half a second later, as checked further
    // down.
    EXPECT_EQ(PhysicsBody::getFromNode(firstTooth), nullptr);
    EXPECT_FALSE(game->getBall()->isVisible());
    EXPECT_FALSE(game->isStarted());
    EXPECT_TRUE(game->getBallClone()->isVisible());
    // The particle effect has no getter, so it is looked for among the children at the tooth's
    // position.
    bool particles = false;
    for (Node* child : game->getChildren())
        if (dynamic_cast<ParticleSystemQuad*>(child) && child->getPosition() == firstTooth->getPosition()) particles = true;
    EXPECT_TRUE(particles);

    // Within the second after a fill another gap contact plays and changes nothing.
    Sprite* secondShadow = game->getGapShadows()[1];
    touchBall(game, secondShadow);
    // The sound is played before the game checks whether a fill is allowed, so it counts 2 while
    // the number of filled gaps stays 1.
    EXPECT_EQ(count("audio", "sounds/ping_pong_virus/done.mp3"), 2);
    EXPECT_EQ(game->getFilledGaps(), 1);
    EXPECT_TRUE(secondShadow->isVisible());

    // Just past half a second: the tooth is solid now, but filling is still locked.
    runSeconds(0.52f);
    EXPECT_NE(PhysicsBody::getFromNode(firstTooth), nullptr);
    EXPECT_FALSE(game->canFill());
    // 1.02 seconds after the fill, just past the one-second lock.
    runSeconds(0.5f);
    EXPECT_TRUE(game->canFill());
    EXPECT_FALSE(game->isGameEnded());
    // About 2.04 seconds after the fill the clone has finished its flight, and the real ball is
    // back in play.
    runSeconds(1.02f);
    EXPECT_FALSE(game->getBallClone()->isVisible());
    EXPECT_TRUE(game->getBall()->isVisible());
    EXPECT_TRUE(game->isStarted());

    touchBall(game, secondShadow);
    EXPECT_EQ(game->getFilledGaps(), 2);
    // The last gap sends no clone back, because no further launch follows.
    EXPECT_FALSE(game->getBallClone()->isVisible());
    // 0.98 and then 0.04 seconds enclose the moment one second after the last fill, when the win
    // is declared.
    runSeconds(0.98f);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
    runSeconds(0.04f);
    EXPECT_TRUE(game->isWin());
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_NE(game->getPopupComplete(), nullptr);
    EXPECT_FALSE(game->getBall()->isVisible());
    EXPECT_TRUE(Lib::is_win_game);
    EXPECT_TRUE(Lib::check_done_game);
    EXPECT_EQ(count("analytics", "minigame_PingPongVirut_win"), 1);
    // Ended: the quit button does nothing.
    game->outGame();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
}

TEST_F(PingPongVirusTest, TheQuitPopupFreezesTimeAndSteppingUntilThePlayerStays) {
    PingPongVirus* game = startGame(1);
    game->outGame();
    EXPECT_TRUE(game->getPopupOutGame()->isVisible());
    // A time scale of 0 stops scheduled steps such as the launch; the physics stepping is switched
    // off separately.
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_FALSE(game->getPhysicsWorld()->isAutoStep());
    // Longer than the two-second delay, so a launch timer that kept running would be noticed.
    runSeconds(3);
    EXPECT_FALSE(game->isStarted());
    game->getPopupOutGame()->cancel();
    EXPECT_FALSE(game->getPopupOutGame()->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(game->getPhysicsWorld()->isAutoStep());
    // The delay was frozen and not used up, so the launch still needs its time after the popup
    // closes.
    runSeconds(2.1f);
    EXPECT_TRUE(game->isStarted());
}

TEST_F(PingPongVirusTest, QuittingEndsTheGameWithTheWinOnlyWhenItWasWon) {
    PingPongVirus* game = startGame(1);
    game->outGame();
    // Called directly, in place of the popup's confirmation. It must restore the time scale that
    // opening the popup set to 0, or the popups after it would stand still.
    game->setOutGame();
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_NE(game->getPopupGameOver(), nullptr);
    EXPECT_EQ(game->getPopupComplete(), nullptr);
}

TEST_F(PingPongVirusTest, ReplayStopsTheMusicLogsAndFadesToANewGame) {
    PingPongVirus* game = startGame(1);
    game->replayGame();
    // At least one stop is required, not exactly one, so a further stop as the old scene goes away
    // does not fail the test.
    EXPECT_GE(count("audio", "\"op\":\"stopMusic\",\"file\":\"sounds/bg_music_hit_virus.mp3\""), 1);
    EXPECT_EQ(count("analytics", "minigame_PingPongVirus_btn_replay"), 1);
    EXPECT_EQ(count("scene", "\"transition\":\"fade\",\"duration\":0.5"), 1);
    // Longer than the fade of 0.5 seconds, so the running scene is the new game and no longer the
    // transition.
    runSeconds(0.6f);
    auto* replayed = dynamic_cast<PingPongVirus*>(Director::getInstance()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, game);
    // Entered through a fade: the hands are pinned once it is over.
    EXPECT_EQ(replayed->getPhysicsWorld()->getAllJoints().size(), 2u);
}
