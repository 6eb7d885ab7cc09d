/*
 * Checks the geometry of two families of actions: the fake flips, which shift the corners of a
 * sprite's quad and leave the node unturned, and the orbits, which carry a node around a centre.
 * One test runs its flip on stage, frame by frame; the others call startWithTarget and then update
 * with a progress from 0 to 1, which keeps frame timing out of the result. The start has to come
 * first, because it binds the target and the values the turn is measured from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MiniGameTestSupport.h"
#include "base/RefPtr.h"
#include "core/scene/Quad.h"
#include "core/scene/Sprite.h"
#include "minigames/FakeRotateX.h"
#include "minigames/FakeRotateY.h"
#include "minigames/MoveAroundBy.h"
#include "minigames/MoveAroundTo.h"
#include "minigames/RotateAroundBy.h"
#include "minigames/RotateAroundTo.h"

using namespace engine;

namespace {

// A 100 x 60 card: half width 50, half height 30.
Sprite* makeCard() {
    Sprite* card = Sprite::create();
    card->setContentSize(Size(100, 60));
    return card;
}

// The tolerance absorbs float rounding in the sines and cosines; the name tells which corner
// failed.
void expectCorner(const Vec2& corner, float x, float y, const char* name) {
    EXPECT_NEAR(corner.x, x, 1e-3) << name;
    EXPECT_NEAR(corner.y, y, 1e-3) << name;
}

}  // namespace

class MiniGameActionsTest : public MiniGameTest {};

TEST_F(MiniGameActionsTest, FakeRotateTurnsTheShortWay) {
    struct Case {
        float start, end, turnStart, delta;
    };
    // From -30 to 300 is 330, more than half a turn, so it becomes -30. 400 is first brought down
    // to 40 and then turns -40. Exactly 180 stays positive.
    for (const Case& c : {Case{0, 90, 0, 90}, Case{270, 360, 270, 90}, Case{-30, 300, -30, -30},
                          Case{400, 0, 40, -40}, Case{0, 180, 0, 180}}) {
        const FakeRotate::Turn turn = FakeRotate::normalisedTurn(c.start, c.end);
        EXPECT_FLOAT_EQ(turn.start, c.turnStart) << c.start << " to " << c.end;
        EXPECT_FLOAT_EQ(turn.delta, c.delta) << c.start << " to " << c.end;
    }
}

TEST_F(MiniGameActionsTest, FakeRotateYCornersAtChosenFrames) {
    Sprite* card = makeCard();
    stage(card);
    const Quad before = card->getQuad();
    // 0.3 s from 0 to 90 with perspective 60: frame k shows 90 * k / 15 degrees.
    card->runAction(FakeRotateY::create(0.3f, 0, 90, 60));
    runFrames(1);  // time 0: the normal rectangle
    expectCorner(card->getQuad().tl.position, 0, 60, "tl at 0");
    expectCorner(card->getQuad().br.position, 100, 0, "br at 0");
    // The frame above was k = 0, so five more reach k = 5, and 90 * 5 / 15 = 30.
    runFrames(5);  // 30 degrees
    // 0.5235988 is 30 degrees in radians. c is about 43.30 and d is 25 / 60, about 0.417, so the
    // left edge stands at x = 6.70 and is 59.17 high, while the right one is 60.83 high.
    const float c = 50 * std::cos(0.5235988f), d = 50 * std::sin(0.5235988f) / 60;
    const Quad& quad = card->getQuad();
    expectCorner(quad.tl.position, 50 - c, 60 - d, "tl at 30");
    expectCorner(quad.bl.position, 50 - c, d, "bl at 30");
    expectCorner(quad.tr.position, 50 + c, 60 + d, "tr at 30");
    expectCorner(quad.br.position, 50 + c, -d, "br at 30");
    // The left edge shortens and the right lengthens by 2 r sin / k.
    EXPECT_NEAR((quad.tr.position.y - quad.br.position.y) - 60, 2 * d, 1e-3);
    // Texture coordinates and colours stay; the node does not turn.
    EXPECT_EQ(quad.tl.texCoords, before.tl.texCoords);
    EXPECT_EQ(quad.br.color.a, before.br.color.a);
    EXPECT_EQ(card->getRotation(), 0);
    runSeconds(1);  // done at 90: edge-on, and it stays so
    EXPECT_EQ(card->getNumberOfRunningActions(), 0);
    // At 90 the cosine is 0, so both edges meet at the half width, 50.
    EXPECT_NEAR(card->getQuad().tl.position.x, card->getQuad().tr.position.x, 1e-3);
    EXPECT_NEAR(card->getQuad().tl.position.x, 50, 1e-3);
    // Edge heights move by at most 2 r / k.
    EXPECT_NEAR(card->getQuad().tr.position.y - card->getQuad().br.position.y, 60 + 2 * 50.f / 60, 1e-3);
}

TEST_F(MiniGameActionsTest, FakeRotateYBackFrom270EndsOnTheRectangle) {
    Sprite* card = makeCard();
    // No node runs this action, so the RefPtr is what keeps it alive.
    RefPtr<FakeRotateY> flip(FakeRotateY::create(0.3f, 270, 360, 60));
    flip->startWithTarget(card);
    EXPECT_FLOAT_EQ(flip->getDeltaAngle(), 90);
    flip->update(0.5f);  // 315: the left edge is the longer one
    const Quad& quad = card->getQuad();
    // The sine of 315 degrees is negative, which swaps the edges: the left is about 61.18 high and
    // the right about 58.82.
    EXPECT_GT(quad.tl.position.y - quad.bl.position.y, quad.tr.position.y - quad.br.position.y);
    flip->update(1);
    // 360 gives the same corners as 0, so a flip that ends here leaves the card as if it had not
    // been turned.
    expectCorner(card->getQuad().bl.position, 0, 0, "bl at 360");
    expectCorner(card->getQuad().tr.position, 100, 60, "tr at 360");
}

TEST_F(MiniGameActionsTest, FakeRotateXIsEdgeOnAt90AndMirroredAt180) {
    Sprite* card = makeCard();
    RefPtr<FakeRotateX> flip(FakeRotateX::create(1, 0, 180));
    // No perspective was passed to create, so this is the default.
    EXPECT_FLOAT_EQ(flip->getPerspective(), 6);
    flip->startWithTarget(card);
    flip->update(0.5f);
    // Half height over perspective is 5. At 90 the four corners lie at y = 30, with the top edge
    // 110 wide and the bottom edge 90.
    const float d = 30.f / 6;
    expectCorner(card->getQuad().tl.position, -d, 30, "tl at 90");
    expectCorner(card->getQuad().bl.position, d, 30, "bl at 90");
    expectCorner(card->getQuad().tr.position, 100 + d, 30, "tr at 90");
    expectCorner(card->getQuad().br.position, 100 - d, 30, "br at 90");
    flip->update(1);
    // The top left corner ends at the bottom and the bottom left at the top, so the picture stands
    // upside down with its full size back.
    expectCorner(card->getQuad().tl.position, 0, 0, "tl at 180");
    expectCorner(card->getQuad().bl.position, 0, 60, "bl at 180");
}

TEST_F(MiniGameActionsTest, FakeRotateOnANodeThatIsNoSpriteDoesNothing) {
    Node* node = Node::create();
    RefPtr<FakeRotateY> flip(FakeRotateY::create(0.3f, 0, 90));
    flip->startWithTarget(node);
    // Updating after the failed start must also be harmless, since an action manager would go on
    // calling it.
    flip->update(0.5f);
    EXPECT_TRUE(logged("FakeRotate: the target is not a sprite; the action does nothing"));
    // Copies keep the angles; the reverse plays them back.
    RefPtr<FakeRotateY> copy(flip->clone());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(copy->getEndAngle(), 90);
    RefPtr<FakeRotateY> back(flip->reverse());
    // The reverse swaps the start and end angles: 0 to 90 becomes 90 to 0.
    EXPECT_FLOAT_EQ(back->getStartAngle(), 90);
    EXPECT_FLOAT_EQ(back->getEndAngle(), 0);
}

TEST_F(MiniGameActionsTest, OrbitsCarryTheNodeClockwiseAroundTheCentre) {
    const Vec2 centre(100, 100);
    Node* turning = Node::create();
    Node* carried = Node::create();
    // The nodes start 100 to the right of the centre, so the radius is 100.
    for (Node* node : {turning, carried}) node->setPosition(200, 100);
    RefPtr<RotateAroundBy> rotate(RotateAroundBy::create(1, 90, centre));
    RefPtr<MoveAroundBy> move(MoveAroundBy::create(1, 90, centre));
    rotate->startWithTarget(turning);
    move->startWithTarget(carried);
    rotate->update(0.5f);
    move->update(0.5f);
    // Half of 90 is 45 degrees, and 100 * sqrt(0.5) is about 70.71. Clockwise with y pointing up
    // means right and down, to about (170.71, 29.29).
    const float arm = 100 * std::sqrt(0.5f);
    for (Node* node : {turning, carried}) {
        EXPECT_NEAR(node->getPositionX(), 100 + arm, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 100 - arm, 1e-3);
    }
    // The two orbits share a path but differ here: RotateAroundBy turns the node along with it,
    // MoveAroundBy leaves its rotation alone.
    EXPECT_FLOAT_EQ(turning->getRotation(), 45);
    EXPECT_FLOAT_EQ(carried->getRotation(), 0);
    rotate->update(1);
    EXPECT_NEAR(turning->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(turning->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(turning->getRotation(), 90);
    RefPtr<RotateAroundBy> back(rotate->reverse());
    EXPECT_FLOAT_EQ(back->getAngle(), -90);
}

TEST_F(MiniGameActionsTest, OrbitsToAnAngleTakeTheShortTurnFromTheRotation) {
    const Vec2 centre(0, 0);
    Node* turning = Node::create();
    Node* carried = Node::create();
    for (Node* node : {turning, carried}) {
        node->setPosition(100, 0);
        // The target angle is measured from the node's rotation, not from its place on the circle.
        node->setRotation(350);
    }
    RefPtr<RotateAroundTo> rotate(RotateAroundTo::create(1, 20, centre));
    RefPtr<MoveAroundTo> move(MoveAroundTo::create(1, 20, centre));
    rotate->startWithTarget(turning);
    move->startWithTarget(carried);
    rotate->update(1);
    move->update(1);
    // 350 to 20 is a turn of +30.
    for (Node* node : {turning, carried}) {
        // 30 degrees clockwise from (100, 0) is about (86.60, -50).
        EXPECT_NEAR(node->getPositionX(), 100 * std::cos(0.5235988f), 1e-3);
        EXPECT_NEAR(node->getPositionY(), -100 * std::sin(0.5235988f), 1e-3);
    }
    // The rotation may stand at 380 after adding 30 to 350, so whole turns are taken off before
    // comparing.
    EXPECT_FLOAT_EQ(std::fmod(turning->getRotation(), 360.f), 20);
    // MoveAroundTo reads the rotation to find its turn but does not change it.
    EXPECT_FLOAT_EQ(carried->getRotation(), 350);
}
