/*
 * Checks how a node's position, anchor, scale and rotation combine into its box in the parent's
 * space, and how points travel between node and world space. One parameterised test feeds a table
 * of transforms to a 100 x 50 node and compares its bounding box. Two plain tests cover a scaled
 * and turned parent with a child, and a layer the size of the director's frame. The director is a
 * shared singleton, so the tests reset it when they end.
 */
#include <gtest/gtest.h>

#include "core/director/Director.h"
#include "core/scene/Layer.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

void expectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.origin.x, actual.origin.x, 1e-3);
    EXPECT_NEAR(expected.origin.y, actual.origin.y, 1e-3);
    EXPECT_NEAR(expected.size.width, actual.size.width, 1e-3);
    EXPECT_NEAR(expected.size.height, actual.size.height, 1e-3);
}

void expectPoint(const Vec2& expected, const Vec2& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3);
    EXPECT_NEAR(expected.y, actual.y, 1e-3);
}

// The box is the expected result, as origin and size in the parent's space. Rotation is in
// degrees, clockwise when positive.
struct BoxCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Vec3 rotation3D;
    Rect box;
};

class NodeGeometry : public ::testing::TestWithParam<BoxCase> {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_P(NodeGeometry, BoundingBoxIsTheParentSpaceBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation3D(c.rotation3D);
    // The last case passes a 3D rotation and a plain one, and its box comes out right only with
    // both in effect at once.
    if (c.rotation != 0) node->setRotation(c.rotation);
    SCOPED_TRACE(c.what);
    expectRect(c.box, node->getBoundingBox());
}

// For "rotate 45" the half extent is (50 + 25) x 0.7071 = 53.033 both ways. In the last case the
// flip and scale give x -200..0 and y 0..100, and the clockwise turn maps (x, y) to (y, -x),
// giving 0..100 by 0..200.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometry,
    ::testing::Values(
        BoxCase{"plain", {10, 20}, {0, 0}, 1, 1, 0, {0, 0, 0}, {10, 20, 100, 50}},
        BoxCase{"centre anchor", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, {0, 0, 0}, {-40, -5, 100, 50}},
        BoxCase{"scale about anchor", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, {0, 0, 0}, {-100, -75, 200, 150}},
        // Clockwise: the bottom-right corner (100, 0) goes to (0, -100).
        BoxCase{"rotate 90 about origin", {0, 0}, {0, 0}, 1, 1, 90, {0, 0, 0}, {0, -100, 50, 100}},
        BoxCase{"rotate 90 about centre", {0, 0}, {0.5f, 0.5f}, 1, 1, 90, {0, 0, 0}, {-25, -50, 50, 100}},
        BoxCase{"rotate -90", {0, 0}, {0, 0}, 1, 1, -90, {0, 0, 0}, {-50, 0, 50, 100}},
        BoxCase{"rotate 45", {0, 0}, {0.5f, 0.5f}, 1, 1, 45, {0, 0, 0},
                {-53.033f, -53.033f, 106.066f, 106.066f}},
        BoxCase{"mirror about y flips x", {0, 0}, {0, 0}, 1, 1, 0, {0, 180, 0}, {-100, 0, 100, 50}},
        BoxCase{"mirror about x flips y", {0, 0}, {0, 0}, 1, 1, 0, {180, 0, 0}, {0, -50, 100, 50}},
        BoxCase{"mirror about centre stays", {5, 5}, {0.5f, 0.5f}, 1, 1, 0, {180, 180, 0}, {-45, -20, 100, 50}},
        BoxCase{"negative scale", {0, 0}, {0, 0}, -2, 1, 0, {0, 0, 0}, {-200, 0, 200, 50}},
        BoxCase{"flip, scale and rotate", {0, 0}, {0, 0}, 2, 2, 90, {0, 180, 0}, {0, 0, 100, 200}}));

TEST(NodeTransform, WorldConversionGoesThroughTheParentChain) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    // (10, 0) scaled to (20, 0), turned clockwise to (0, -20), moved by (100, 100).
    expectPoint({100, 80}, child->convertToWorldSpace(Vec2::ZERO));
    // The way back: (100, 70) less (100, 100) is (0, -30), turned back to (30, 0), halved to (15,
    // 0), less the child's (10, 0) gives (5, 0).
    expectPoint({5, 0}, child->convertToNodeSpace(Vec2(100, 70)));
    const Vec2 p(37, -12);
    expectPoint(p, child->convertToNodeSpace(child->convertToWorldSpace(p)));

    child->setContentSize(Size(4, 6));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With a 4 x 6 size and a middle anchor, the anchor point is (2, 3) in node space, which is
    // the origin for the AR conversions.
    expectPoint({0, 0}, child->convertToNodeSpaceAR(child->convertToWorldSpace(Vec2(2, 3))));
    expectPoint(child->convertToWorldSpace(Vec2(2, 3)), child->convertToWorldSpaceAR(Vec2::ZERO));
    Director::getInstance()->reset();
}

TEST(NodeTransform, LayerSitsAtItsPositionButScalesAboutItsCentre) {
    Director::getInstance()->setFrameSize(Size(200, 100));
    Layer* layer = Layer::create();
    EXPECT_EQ(Size(200, 100), layer->getContentSize());
    layer->setPosition(10, 20);
    expectRect({10, 20, 200, 100}, layer->getBoundingBox());
    layer->setScale(2);
    // The centre stays at (110, 70) while the size doubles to 400 x 200, so the origin moves to
    // (110 - 200, 70 - 100).
    expectRect({-90, -30, 400, 200}, layer->getBoundingBox());
    Director::getInstance()->setFrameSize(Size(750, 1334));
    Director::getInstance()->reset();
}

}  // namespace
