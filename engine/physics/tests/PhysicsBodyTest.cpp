/*
 * Checks bodies and shapes with no scene or nodes involved: mass and moment from size and
 * material, velocity changes and limits, direction of rotation, refused shapes and masks. Each
 * test gets a fresh world, which advances only when the test calls step and moves only bodies
 * passed to addBody. Expected values are worked out by hand, so they change with the sizes,
 * densities and step times in the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeBox.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapePolygon.h"
#include "physics/PhysicsWorld.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

class Bodies : public ::testing::Test {
protected:
    // The create functions hand out objects that the tests don't release, so the pool is emptied
    // after each test. The world is still alive at that point; it is destroyed later, with the
    // fixture.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    PhysicsWorld world;  // no scene: bodies are added by hand
};

TEST_F(Bodies, MassIsDensityTimesAreaAndDefaultsToTheEngineMaterial) {
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 10), PhysicsMaterial(2, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(400, box->getMass());
    PhysicsBody* disc = PhysicsBody::createCircle(10);
    const PhysicsMaterial& material = disc->getShapes().front()->getMaterial();
    EXPECT_FLOAT_EQ(0.1f, material.density);
    EXPECT_FLOAT_EQ(0.5f, material.restitution);
    EXPECT_FLOAT_EQ(0.5f, material.friction);
    EXPECT_NEAR(0.1 * kPi * 100, disc->getMass(), 1e-3);
    // A disc's moment about its centre: m r^2 / 2.
    EXPECT_NEAR(disc->getMass() * 50, disc->getMoment(), 1e-2);

    // Setting the mass scales the moment with it; rotation off makes it infinite.
    disc->setMass(10);
    // 10 * 10 * 10 / 2 = 500 for mass 10 and radius 10.
    EXPECT_NEAR(500, disc->getMoment(), 1e-2);
    disc->setRotationEnable(false);
    EXPECT_TRUE(std::isinf(disc->getMoment()));
}

TEST_F(Bodies, AnImpulseChangesTheVelocityByImpulseOverMass) {
    PhysicsBody* body = PhysicsBody::createBox(Size(10, 10), PhysicsMaterial(1, 0, 0));
    world.addBody(body);
    world.setGravity(Vec2::ZERO);
    body->setVelocity(Vec2(5, 0));
    // Density 1 on a 10 x 10 box gives mass 100, so this adds (3, -2) to the velocity; with
    // gravity at zero nothing else changes it.
    body->applyImpulse(Vec2(300, -200));
    EXPECT_NEAR(5 + 3, body->getVelocity().x, 1e-4);
    EXPECT_NEAR(-2, body->getVelocity().y, 1e-4);

    body->setMass(50);
    // The new mass leaves the current velocity alone and counts from this impulse on: 100 / 50
    // adds 2.
    body->applyImpulse(Vec2(100, 0));
    EXPECT_NEAR(8 + 2, body->getVelocity().x, 1e-4);

    // And the body then moves with it.
    const Vec2 start = body->getPosition();
    // Half a second at (10, -2) is a move of (5, -1).
    world.step(0.5f);
    EXPECT_NEAR(start.x + 5, body->getPosition().x, 1e-3);
    EXPECT_NEAR(start.y - 1, body->getPosition().y, 1e-3);
}

TEST_F(Bodies, SpeedsStayWithinTheirLimits) {
    PhysicsBody* body = PhysicsBody::createCircle(5);
    world.addBody(body);
    body->setVelocityLimit(100);
    body->applyImpulse(Vec2(1e6f, 1e6f));
    // Read without a step in between, so the limit has to act on the impulse itself.
    EXPECT_NEAR(100, body->getVelocity().length(), 1e-3);
    EXPECT_NEAR(body->getVelocity().x, body->getVelocity().y, 1e-3);  // direction kept

    // Gravity alone would add 10000 to the speed in this step, so the limit must hold inside the
    // step as well.
    world.setGravity(Vec2(0, -1e5f));
    world.step(0.1f);
    EXPECT_LE(body->getVelocity().length(), 100.001f);

    // A limit of 0 holds the body still, whatever pushes it.
    body->setVelocityLimit(0);
    const Vec2 held = body->getPosition();
    body->applyImpulse(Vec2(50, 50));
    // Chipmunk moves a body by its velocity before updating that velocity, so any speed left over
    // here would still shift the body once.
    world.step(0.1f);
    EXPECT_EQ(held, body->getPosition());
    EXPECT_EQ(Vec2::ZERO, body->getVelocity());

    body->setAngularVelocityLimit(2);
    body->setAngularVelocity(-10);
    EXPECT_FLOAT_EQ(-2, body->getAngularVelocity());
}

TEST_F(Bodies, GravityOffAndStaticBodiesDoNotFall) {
    PhysicsBody* floating = PhysicsBody::createCircle(5);
    floating->setGravityEnable(false);
    PhysicsBody* fixed = PhysicsBody::createCircle(5);
    fixed->setDynamic(false);
    PhysicsBody* falling = PhysicsBody::createCircle(5);
    falling->setPosition(Vec2(100, 0));
    fixed->setPosition(Vec2(200, 0));
    for (PhysicsBody* body : {floating, fixed, falling}) world.addBody(body);
    // The first step moves by a velocity of 0 and ends at -98; the second moves by that -98 and
    // ends at -196.
    world.step(1);
    world.step(1);
    EXPECT_EQ(Vec2::ZERO, floating->getPosition());
    EXPECT_EQ(Vec2(200, 0), fixed->getPosition());
    // Default gravity; chipmunk moves by the velocity before adding gravity to it.
    EXPECT_NEAR(-98, falling->getPosition().y, 1e-3);
    EXPECT_NEAR(-196, falling->getVelocity().y, 1e-3);
    // An impulse does not move a static body.
    fixed->applyImpulse(Vec2(100, 0));
    EXPECT_EQ(Vec2::ZERO, fixed->getVelocity());
}

TEST_F(Bodies, RotationIsInNodeDegreesClockwise) {
    PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
    body->setRotation(90);
    EXPECT_NEAR(90, body->getRotation(), 1e-4);
    world.addBody(body);
    world.setGravity(Vec2::ZERO);
    // Counter-clockwise spin turns it the other way in node degrees.
    body->setAngularVelocity(kPi / 2);
    // A quarter turn counter-clockwise in one second takes the 90 degrees back to 0.
    world.step(1);
    EXPECT_NEAR(0, body->getRotation(), 1e-3);
}

TEST_F(Bodies, BadShapesAreLoggedAndLeftOut) {
    // Has to exist before the bad shapes are made, since the messages checked below are logged by
    // those calls.
    LogCapture log;
    const Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(nullptr, PhysicsShapePolygon::create(line, 3));
    EXPECT_EQ(nullptr, PhysicsShapePolygon::create(line, 2));
    EXPECT_EQ(nullptr, PhysicsShapeCircle::create(-1));
    EXPECT_EQ(nullptr, PhysicsShapeBox::create(Size(0, 5)));
    // The body is still created when its shape is refused; it just has no shapes.
    PhysicsBody* empty = PhysicsBody::createPolygon(line, 3);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->getShapes().empty());
    EXPECT_FLOAT_EQ(1, empty->getMass());  // a body without area weighs 1
    EXPECT_TRUE(log.contains("on one line"));
    EXPECT_TRUE(log.contains("at least three points"));

    // A polygon is the hull of its points, whatever their order.
    const Vec2 square[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, 5}};
    // (5, 5) lies inside the hull and drops out, leaving a 10 x 10 square.
    PhysicsShapePolygon* polygon = PhysicsShapePolygon::create(square, 5, PhysicsMaterial(1, 0, 0));
    EXPECT_FLOAT_EQ(100, polygon->getArea());

    // A shape belongs to one body.
    PhysicsBody* owner = PhysicsBody::create();
    owner->addShape(polygon);
    EXPECT_EQ(nullptr, PhysicsBody::create()->addShape(polygon));
    EXPECT_EQ(owner, polygon->getBody());
}

TEST_F(Bodies, BodyMasksGoOnEveryShape) {
    PhysicsBody* body = PhysicsBody::createCircle(5);
    // Added before the masks are set, so the loop below covers two shapes.
    body->addShape(PhysicsShapeBox::create(Size(4, 4)))->setTag(7);
    body->setCategoryBitmask(2);
    body->setCollisionBitmask(3);
    body->setContactTestBitmask(4);
    body->setGroup(-1);
    for (PhysicsShape* shape : body->getShapes()) {
        EXPECT_EQ(2, shape->getCategoryBitmask());
        EXPECT_EQ(3, shape->getCollisionBitmask());
        EXPECT_EQ(4, shape->getContactTestBitmask());
        EXPECT_EQ(-1, shape->getGroup());
    }
    EXPECT_EQ(PhysicsShape::Type::BOX, body->getShape(7)->getType());
    EXPECT_EQ(nullptr, body->getShape(8));
}

}  // namespace
}  // namespace engine
