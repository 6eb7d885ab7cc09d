/*
 * Checks how nodes and bodies stay in step when the scene drives the world. Each frame the world
 * takes in or lets go of bodies, copies moved nodes to their bodies, steps, and writes moved
 * bodies back to their nodes; actions run after that. A change to a node therefore shows on its
 * body only after another frame, which is why the tests run frames before checking. Other tests
 * cover manual stepping, substeps and a pin joint from joining to removal.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "physics/PhysicsJointPin.h"
#include "physics/PhysicsWorld.h"
#include "core/actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "core/scheduler/Scheduler.h"

namespace engine {
namespace {

class SceneBodies : public PhysicsFixture {
protected:
    static Vec2 worldPositionOf(const Node* node) { return node->convertToWorldSpaceAR(Vec2::ZERO); }
};

TEST_F(SceneBodies, BodiesFollowNodesMovedByActionsParentsAndReparenting) {
    world()->setGravity(Vec2::ZERO);
    Node* paddle = nodeWith(PhysicsBody::createBox(Size(40, 10)), Vec2(100, 100));
    PhysicsBody* paddleBody = PhysicsBody::getFromNode(paddle);
    paddleBody->setDynamic(false);
    Node* parent = Node::create();
    layer->addChild(parent);
    Node* rider = nodeWith(PhysicsBody::createCircle(5), Vec2(10, 0), parent);
    PhysicsBody* riderBody = PhysicsBody::getFromNode(rider);
    // Lets both bodies join the world before anything moves.
    frames(1);

    paddle->runAction(MoveBy::create(0.2f, Vec2(50, 0)));
    parent->runAction(MoveTo::create(0.2f, Vec2(0, 300)));
    // The actions last 0.2 s, or 10 frames; the other five leave room for the bodies to catch up.
    frames(15);
    // Actions run after the frame's step, so the bodies catch up one frame later.
    EXPECT_NEAR(150, paddleBody->getPosition().x, 1e-3);
    EXPECT_NEAR(100, paddleBody->getPosition().y, 1e-3);
    // The rider sits at (10, 0) in its parent, which ends at (0, 300), so its body belongs at (10,
    // 300).
    EXPECT_NEAR(10, riderBody->getPosition().x, 1e-3);
    EXPECT_NEAR(300, riderBody->getPosition().y, 1e-3);
    EXPECT_EQ(Vec2::ZERO, riderBody->getVelocity());

    Node* other = Node::create();
    other->setPosition(500, 20);
    other->setRotation(90);
    layer->addChild(other);
    // Leaving the parent could drop the last reference, so the test holds one until the new parent
    // has the node.
    rider->retain();
    rider->removeFromParent();
    other->addChild(rider);
    rider->release();
    frames(1);
    // The node left and returned between two steps, so its body is still in the world and only
    // takes on the new transform.
    EXPECT_EQ(world(), riderBody->getWorld());
    EXPECT_NEAR(worldPositionOf(rider).x, riderBody->getPosition().x, 1e-3);
    EXPECT_NEAR(worldPositionOf(rider).y, riderBody->getPosition().y, 1e-3);
    EXPECT_NEAR(90, riderBody->getRotation(), 1e-3);
}

TEST_F(SceneBodies, NodesFollowTheirBodiesInTheirParentsSpace) {
    Node* parent = Node::create();
    parent->setPosition(200, 400);
    parent->setRotation(30);
    layer->addChild(parent);
    Node* ball = nodeWith(PhysicsBody::createCircle(5), Vec2(0, 0), parent);
    PhysicsBody* body = PhysicsBody::getFromNode(ball);
    body->setAngularVelocity(1);  // counter-clockwise
    // In 0.2 s the spin turns the body about 11.5 degrees counter-clockwise, from 30 to about
    // 18.5, while it falls about 18 units from y = 400.
    frames(10);

    EXPECT_LT(body->getPosition().y, 390);
    EXPECT_NEAR(body->getPosition().x, worldPositionOf(ball).x, 1e-2);
    EXPECT_NEAR(body->getPosition().y, worldPositionOf(ball).y, 1e-2);
    // The node's own clockwise degrees are the body's world turn less the parent's.
    EXPECT_NEAR(body->getRotation() - 30, ball->getRotation(), 1e-3);
    EXPECT_LT(body->getRotation(), 30);
}

TEST_F(SceneBodies, ShapesTakeTheNodesWorldScale) {
    Node* floor = nodeWith(PhysicsBody::createBox(Size(100, 10), PhysicsMaterial(1, 0, 0.5f)), Vec2(200, 0));
    PhysicsBody* floorBody = PhysicsBody::getFromNode(floor);
    floorBody->setDynamic(false);
    floor->setScale(2, 3);  // 200 x 30: top at y = 15
    // Read before any frame has run, so the node's scale has not reached the shape yet.
    const float unscaledMass = floorBody->getMass();
    Node* ball = nodeWith(PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0.5f)), Vec2(200, 60));
    frames(60);
    // Scaling by 2 and 3 makes the area, and with it the mass, 6 times as large.
    EXPECT_NEAR(6 * unscaledMass, floorBody->getMass(), 1e-2);
    // The scaled top at 15 plus the ball's radius of 5.
    EXPECT_NEAR(20, ball->getPositionY(), 0.5);
}

TEST_F(SceneBodies, BodiesComeAndGoWithTheirNodes) {
    world()->setGravity(Vec2::ZERO);
    Node* node = nodeWith(PhysicsBody::createCircle(5), Vec2(50, 50));
    PhysicsBody* body = PhysicsBody::getFromNode(node);
    EXPECT_EQ(nullptr, body->getWorld());  // joins at the next step
    frames(1);
    EXPECT_EQ(world(), body->getWorld());

    node->retain();
    node->removeFromParent();
    frames(1);
    EXPECT_EQ(nullptr, body->getWorld());
    // This body left because its node did, so it joins again when the node returns, unlike one
    // taken out with removeFromWorld.
    layer->addChild(node);
    node->release();
    frames(1);
    EXPECT_EQ(world(), body->getWorld());

    // Taken out on request, it stays out.
    body->removeFromWorld();
    EXPECT_EQ(nullptr, body->getWorld());
    frames(2);
    EXPECT_EQ(nullptr, body->getWorld());
    // A fresh body on the node joins; the old one is let go.
    RefPtr<PhysicsBody> old = body;
    PhysicsBody::setOnNode(node, PhysicsBody::createCircle(5));
    EXPECT_EQ(nullptr, old->getNode());
    frames(1);
    EXPECT_EQ(world(), PhysicsBody::getFromNode(node)->getWorld());

    // A body outlives its node safely.
    RefPtr<PhysicsBody> orphan = PhysicsBody::getFromNode(node);
    node->removeFromParent();
    // With the node off the layer, emptying the pool lets go of it, while orphan keeps the body.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(nullptr, orphan->getNode());
    frames(1);
    EXPECT_EQ(nullptr, orphan->getWorld());
}

TEST_F(SceneBodies, AutomaticSteppingOffLeavesManualSteps) {
    world()->setGravity(Vec2(0, -100));
    Node* node = nodeWith(PhysicsBody::createCircle(5), Vec2(0, 0));
    PhysicsBody* body = PhysicsBody::getFromNode(node);
    frames(3);
    const float fallen = body->getPosition().y;
    EXPECT_LT(fallen, 0);

    world()->setAutoStep(false);
    // Taken before the manual step, because chipmunk moves by the velocity the body had when the
    // step began.
    const Vec2 speed = body->getVelocity();
    frames(5);
    EXPECT_EQ(fallen, body->getPosition().y);
    world()->step(0.015f);
    EXPECT_NEAR(fallen + speed.y * 0.015f, body->getPosition().y, 1e-4);
    // A manual step places the nodes as well, not just the bodies.
    EXPECT_NEAR(body->getPosition().y, node->getPositionY(), 1e-4);

    // A time scale of 0 freezes the automatic steps too.
    world()->setAutoStep(true);
    director()->getScheduler()->setTimeScale(0);
    const float frozen = body->getPosition().y;
    frames(5);
    EXPECT_EQ(frozen, body->getPosition().y);
}

TEST_F(SceneBodies, SubstepsSplitAStepEvenly) {
    PhysicsWorld coarse, fine;
    fine.setSubsteps(4);
    RefPtr<PhysicsBody> a = PhysicsBody::createCircle(1), b = PhysicsBody::createCircle(1);
    coarse.addBody(a);
    fine.addBody(b);
    coarse.step(0.01f);
    coarse.step(0.01f);
    // Both worlds cover 0.02 s and reach a speed of -1.96. The coarse one falls 0.0098 in two
    // steps of 0.01, the fine one 0.0147 in four of 0.005, since a body's first step moves it by a
    // velocity of 0.
    fine.step(0.02f);
    // Same velocity after the same time; the finer steps have fallen further.
    EXPECT_NEAR(a->getVelocity().y, b->getVelocity().y, 1e-4);
    EXPECT_LT(b->getPosition().y, a->getPosition().y);
}

TEST_F(SceneBodies, APinJointKeepsItsDistance) {
    world()->setGravity(Vec2(0, -500));
    Node* ball = nodeWith(PhysicsBody::createCircle(10), Vec2(200, 300));
    PhysicsBody* ballBody = PhysicsBody::getFromNode(ball);
    ballBody->setGravityEnable(false);
    // Static, so the ball serves as a fixed anchor that only its node can move.
    ballBody->setDynamic(false);
    Node* hand = nodeWith(PhysicsBody::createBox(Size(2, 40)), Vec2(190, 300));
    PhysicsBody* handBody = PhysicsBody::getFromNode(hand);
    // The hand's anchor starts at (190, 320) and the ball's at (188, 300), an offset of (2, 20) or
    // about 20.1. The ball's anchor lies 2 outside its radius of 10, so the hand, 2 wide, hangs
    // clear of it.
    RefPtr<PhysicsJointPin> pin = PhysicsJointPin::create(handBody, ballBody, Vec2(0, 20), Vec2(-12, 0));
    world()->addJoint(pin);
    // Neither body has entered the world yet; the first frame brings both in and the joint starts
    // to act.
    EXPECT_FALSE(pin->isActive());
    frames(1);
    ASSERT_TRUE(pin->isActive());
    const float kept = pin->getDistance();
    EXPECT_NEAR(std::hypot(2.0f, 20.0f), kept, 1e-3);

    // Measures the gap through the hand's node, so it also shows that the node follows its body.
    // The ball doesn't turn, so its anchor offset is added as it is.
    auto pinned = [&] {
        const Vec2 onHand = hand->convertToWorldSpaceAR(Vec2(0, 20));
        const Vec2 onBall = ballBody->getPosition() + Vec2(-12, 0);
        return onHand.distance(onBall);
    };
    // The hand swings down under gravity. At 0.02 s steps chipmunk lets a
    // swinging pin stretch a little, and pulls it back as the swing calms.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_NEAR(kept, pinned(), 5) << "frame " << i;
    }
    EXPECT_LT(hand->getPositionY(), 290);
    // Damping takes the energy out of the swing, which allows the tolerance to drop from 5 to 0.2.
    handBody->setLinearDamping(5);
    handBody->setAngularDamping(5);
    frames(150);
    EXPECT_NEAR(kept, pinned(), 0.2);
    // A moved ball drags the hand along.
    ball->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    // The move takes 25 frames and the rest lets the hand come to rest below the anchor, now at x
    // = 300 - 12.
    frames(150);
    EXPECT_NEAR(kept, pinned(), 0.2);
    EXPECT_NEAR(300 - 12, hand->getPositionX(), 0.5);  // hanging straight below its pin

    // The joint goes with either body.
    ballBody->removeFromWorld();
    EXPECT_EQ(nullptr, pin->getWorld());
    EXPECT_TRUE(world()->getAllJoints().empty());
    // A joint needs two different bodies, so creating one from the same body twice gives nullptr.
    EXPECT_EQ(nullptr, PhysicsJointPin::create(handBody, handBody, Vec2::ZERO, Vec2::ZERO));
}

}  // namespace
}  // namespace engine
