/*
 * Checks which touching shapes produce a contact event and which of them collide. The fall tests
 * drop boxes onto a static edge box and run whole frames, then compare the recorded contacts and
 * where the nodes ended up. The mask tests skip the simulation and hand two shapes straight to
 * injectContactBegin, so each rule is tested without any motion. The last test changes the world
 * from inside the listener and checks what is left once the step is over.
 */
#include <map>
#include <string>

#include "PhysicsFixture.h"
#include "physics/PhysicsWorld.h"
#include "physics/PhysicsShapeBox.h"
#include "physics/PhysicsShapeCircle.h"

namespace engine {
namespace {

class Contacts : public PhysicsFixture {
protected:
    // A static edge box whose bottom side lies along y = 0, 400 wide.
    Node* addFloorBox() {
        // Centred at (200, 100), the box spans x 0 to 400 and y 0 to 200, so anything dropped
        // inside it is also walled in at the sides.
        return nodeWith(PhysicsBody::createEdgeBox(Size(400, 200), PhysicsMaterial(0.1f, 0, 0.5f), 2),
                        Vec2(200, 100));
    }
    // A 20 x 20 box that does not bounce, reporting its contacts.
    Node* addFallingBox(const Vec2& at) {
        PhysicsBody* body = PhysicsBody::createBox(Size(20, 20), PhysicsMaterial(1, 0, 0.5f));
        // Bit 1 meets the floor's default category, which has all bits set. The default test mask
        // is 0, so without this line the landing would go unreported.
        body->setContactTestBitmask(1);
        return nodeWith(body, at);
    }
};

TEST_F(Contacts, AFallingBoxLandsOnTheEdgeBoxWithOneContactBegin) {
    Node* floor = addFloorBox();
    Node* box = addFallingBox(Vec2(200, 100));
    // Falling 89 units at gravity 1000 takes about 0.42 s, or 21 frames; the rest of the 2 s lets
    // the box settle. A resting box must not report again, so the count stays at one.
    frames(100);

    ASSERT_EQ(1u, contacts.size());
    // The edge box entered the world first, so its shape comes first.
    EXPECT_EQ(floor, contacts[0].nodeA);
    EXPECT_EQ(box, contacts[0].nodeB);
    EXPECT_EQ(PhysicsBody::getFromNode(box), contacts[0].shapeB->getBody());
    // Resting on the 2-point border: half the box plus half the border above 0.
    EXPECT_NEAR(11, box->getPositionY(), 0.5);
    EXPECT_NEAR(200, box->getPositionX(), 0.01);
    EXPECT_NEAR(0, box->getRotation(), 0.01);
}

TEST_F(Contacts, ARefusedContactLetsTheBodiesPassThrough) {
    addFloorBox();
    Node* box = addFallingBox(Vec2(200, 100));
    onBegin = [](PhysicsContact&) { return false; };
    // One second of free fall covers about 500 units, so the box ends far below -100 unless
    // something stops it. The refusal has to last for the whole overlap, not just for the step in
    // which the shapes met.
    frames(50);

    EXPECT_EQ(1u, contacts.size());
    EXPECT_LT(box->getPositionY(), -100);
}

TEST_F(Contacts, ListenersOnAnotherScenesNodeDoNotHearThisWorld) {
    // The director never runs this scene, so the test holds the reference that keeps it alive
    // through the frames below.
    RefPtr<PhysicsScene> other = PhysicsScene::create();
    Node* stranger = Node::create();
    other->addChild(stranger);
    int heard = 0;
    auto* foreign = EventListenerPhysicsContact::create();
    foreign->onContactBegin = [&](PhysicsContact&) { ++heard; return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(foreign, stranger);
    other->onEnter();  // on stage, so its listener is not paused

    addFloorBox();
    addFallingBox(Vec2(200, 50));
    frames(30);
    EXPECT_EQ(1u, contacts.size());
    EXPECT_EQ(0, heard);
    // Pairs with the onEnter above, as the director makes neither call for this scene.
    other->onExit();
}

// Masks decide whether a contact is reported and whether the shapes collide.
struct MaskCase {
    const char* name;
    // Each side has its own four values. In "collision one way only", A accepts B (1 & 1) but B
    // accepts nothing (0 & 2), so they pass through each other; A's test mask still meets B's
    // category (1 & 1), so the contact is reported.
    int categoryA, collisionA, testA, groupA;
    int categoryB, collisionB, testB, groupB;
    // True when the test mask of either side shares a bit with the other's category, unless a
    // shared negative group rules the pair out.
    bool reported;
    // Needs both collision masks to accept the other's category, unless the two share a non-zero
    // group: a positive one forces the collision, a negative one forbids it.
    bool collides;
};

class MaskRules : public PhysicsFixture, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskRules, DecideReportingAndCollision) {
    const MaskCase& c = GetParam();
    PhysicsShape* a = PhysicsShapeCircle::create(10);
    PhysicsShape* b = PhysicsShapeCircle::create(10);
    PhysicsBody* bodyA = PhysicsBody::create();
    PhysicsBody* bodyB = PhysicsBody::create();
    bodyA->addShape(a);
    bodyB->addShape(b);
    a->setCategoryBitmask(c.categoryA);
    a->setCollisionBitmask(c.collisionA);
    a->setContactTestBitmask(c.testA);
    a->setGroup(c.groupA);
    b->setCategoryBitmask(c.categoryB);
    b->setCollisionBitmask(c.collisionB);
    b->setContactTestBitmask(c.testB);
    b->setGroup(c.groupB);

    // With a fixed priority this listener is tied to no node, which matters here because neither
    // body has a node or is in the world. It returns true, so the masks alone decide the result.
    auto* everyWorld = EventListenerPhysicsContact::create();
    int heard = 0;
    everyWorld->onContactBegin = [&](PhysicsContact&) { ++heard; return true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(everyWorld, 1);

    EXPECT_EQ(c.collides, world()->injectContactBegin(a, b)) << c.name;
    // Checked before the swapped call, which may report the pair again and raise the count.
    EXPECT_EQ(c.reported ? 1 : 0, heard) << c.name;
    EXPECT_EQ(c.collides, world()->injectContactBegin(b, a)) << c.name << " (swapped)";
}

// -1 has every bit set, so it matches any mask that isn't 0.
constexpr int ALL = -1;
INSTANTIATE_TEST_SUITE_P(
    Table, MaskRules,
    ::testing::Values(MaskCase{"defaults collide silently", ALL, ALL, 0, 0, ALL, ALL, 0, 0, false, true},
                      MaskCase{"all masks 10 both ways", 10, 10, 10, 0, 10, 10, 10, 0, true, true},
                      MaskCase{"one side tests the other", 2, ALL, 0, 0, 1, ALL, 2, 0, true, true},
                      MaskCase{"test bits miss the category", 2, ALL, 4, 0, 1, ALL, 4, 0, false, true},
                      MaskCase{"collision one way only", 2, 1, 1, 0, 1, 0, 0, 0, true, false},
                      MaskCase{"categories outside both collisions", 4, 1, 0, 0, 8, 2, 0, 0, false, false},
                      MaskCase{"sensor: reports without colliding", 2, 0, 1, 0, 1, 0, 2, 0, true, false},
                      MaskCase{"same positive group overrides masks", 4, 1, 0, 3, 8, 2, 0, 3, false, true},
                      MaskCase{"same negative group never meets", ALL, ALL, ALL, -3, ALL, ALL, ALL, -3, false,
                               false},
                      MaskCase{"different groups use masks", ALL, ALL, 1, -3, ALL, ALL, 0, -4, true, true}),
    [](const ::testing::TestParamInfo<MaskCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "all masks 10
        // both ways" becomes "all_masks_10_both_ways". Two rows must not end up with the same
        // name. The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Contacts, TwoStaticBodiesNeverMeet) {
    PhysicsBody* a = PhysicsBody::createBox(Size(10, 10));
    PhysicsBody* b = PhysicsBody::createBox(Size(10, 10));
    // The masks alone would ask for a report, so the refusal below can only come from both bodies
    // being static.
    a->setContactTestBitmask(ALL);
    a->setDynamic(false);
    b->setDynamic(false);
    EXPECT_FALSE(world()->injectContactBegin(a->getShapes().front(), b->getShapes().front()));
    EXPECT_TRUE(contacts.empty());
}

// The listener takes bodies out, drops nodes and swaps bodies while chipmunk
// is stepping; run under the address sanitizer this catches use after free.
TEST_F(Contacts, RemovalsInsideTheCallbackAreSafe) {
    addFloorBox();
    // Different heights, so each lands in a step of its own.
    Node* first = addFallingBox(Vec2(150, 40));
    Node* second = addFallingBox(Vec2(250, 80));
    Node* third = addFallingBox(Vec2(200, 170));
    RefPtr<Node> keepFirst = first;
    RefPtr<PhysicsBody> firstBody = PhysicsBody::getFromNode(first);
    RefPtr<PhysicsBody> circle = PhysicsBody::createCircle(5);
    circle->setContactTestBitmask(1);
    std::map<Node*, int> heard;
    onBegin = [&](PhysicsContact& contact) {
        Node* node = contact.getNodeB();
        // Acts on the first contact of each node only; the second node's circle lands later and
        // must simply be counted.
        if (++heard[node] > 1) return true;
        if (node == first) {
            // The body goes first and its node right after, both while the step is still running.
            contact.getBodyB()->removeFromWorld();
            node->removeFromParent();
        } else if (node == second) {
            PhysicsBody::setOnNode(node, circle);
        } else if (node == third) {
            // Takes the floor and the new circle out too. Bodies removed this way stay out
            // although their nodes remain in the scene.
            world()->removeAllBodies();
        }
        return true;
    };
    frames(60);
    EXPECT_EQ(1, heard[first]);
    EXPECT_EQ(2, heard[second]);  // its box, then the circle that took its place
    EXPECT_EQ(1, heard[third]);
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(nullptr, firstBody->getWorld());
    keepFirst.reset();  // the removed node goes now; its body lets go of it
    EXPECT_EQ(nullptr, firstBody->getNode());
    // Gives the removed bodies a chance to come back; none may, though the circle stays attached
    // to its node.
    frames(2);
    EXPECT_TRUE(world()->getAllBodies().empty());
    EXPECT_EQ(circle, PhysicsBody::getFromNode(second));
    EXPECT_EQ(nullptr, circle->getWorld());
}

}  // namespace
}  // namespace engine
