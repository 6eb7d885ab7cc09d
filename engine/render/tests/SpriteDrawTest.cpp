#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/RenderTexture.h"
#include "image/SpriteFrame.h"
#include "core/scene/LayerColor.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);

// 2 x 2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
Texture2D* cornersTexture() { return makeTexture(2, 2, {RED, GREEN, BLUE, WHITE}); }

// The colours of the four 2 x 2 blocks of a 4 x 4 image (top-left, top-right, bottom-left, bottom-right),
// or transparent for a block that is not uniform.
std::vector<Color4B> blocks(const Image& image) {
    std::vector<Color4B> out;
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 2; ++bx) {
            const Color4B first = pixelAt(image, bx * 2, by * 2);
            bool same = true;
            for (int k = 0; k < 4; ++k) same = same && pixelAt(image, bx * 2 + k % 2, by * 2 + k / 2) == first;
            out.push_back(same ? first : Color4B::TRANSPARENT);
        }
    }
    return out;
}

// Draws `node` into a fresh 4 x 4 render texture and reads it back.
RefPtr<Image> drawn(Node* node) {
    RenderTexture* target = RenderTexture::create(4, 4);
    target->begin();
    node->visit();
    target->end();
    CpuRenderer::getInstance()->render();
    RefPtr<Image> image = target->newImage();
    image->release();
    return image;
}

struct TransformCase {
    const char* name;
    float rotation;
    bool flipX, flipY;
    std::vector<Color4B> expected;  // top-left, top-right, bottom-left, bottom-right
};

class SpriteTransformTest : public RenderTest, public ::testing::WithParamInterface<TransformCase> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Pictures, SpriteTransformTest,
    ::testing::Values(TransformCase{"Upright", 0, false, false, {RED, GREEN, BLUE, WHITE}},
                      // Clockwise: the top edge turns to the right.
                      TransformCase{"Clockwise90", 90, false, false, {BLUE, RED, WHITE, GREEN}},
                      TransformCase{"Half", 180, false, false, {WHITE, BLUE, GREEN, RED}},
                      TransformCase{"Anticlockwise90", -90, false, false, {GREEN, WHITE, RED, BLUE}},
                      TransformCase{"FlippedX", 0, true, false, {GREEN, RED, WHITE, BLUE}},
                      TransformCase{"FlippedY", 0, false, true, {BLUE, WHITE, RED, GREEN}},
                      TransformCase{"FlippedXClockwise90", 90, true, false, {WHITE, GREEN, BLUE, RED}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST_P(SpriteTransformTest, ScaledTwiceAboutItsCentre) {
    const TransformCase& c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(cornersTexture());
    sprite->setPosition(2, 2);
    sprite->setScale(2);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    EXPECT_EQ(blocks(*drawn(sprite)), c.expected);
}

TEST_F(RenderTest, MirroringByRotation3DMatchesTheFlip) {
    Sprite* sprite = Sprite::createWithTexture(cornersTexture());
    sprite->setPosition(2, 2);
    sprite->setScale(2);
    sprite->setRotation3D(Vec3{0, 180, 0});
    EXPECT_EQ(blocks(*drawn(sprite)), (std::vector<Color4B>{GREEN, RED, WHITE, BLUE}));
}

TEST_F(RenderTest, RotatedSheetFrameDrawsUpright) {
    // A 3 x 2 picture (top row a b c, bottom row d e f) packed turned clockwise into 2 x 3 texels:
    // rows d a / e b / f c.
    const Color4B a(10, 0, 0, 255), b(20, 0, 0, 255), c(30, 0, 0, 255), d(40, 0, 0, 255), e(50, 0, 0, 255),
        f(60, 0, 0, 255);
    Texture2D* sheet = makeTexture(2, 3, {d, a, e, b, f, c});
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 3, 2), true, Vec2::ZERO, Size(3, 2)));
    sprite->setAnchorPoint(Vec2::ZERO);
    RefPtr<Image> image = drawn(sprite);
    const Color4B top[3] = {a, b, c}, bottom[3] = {d, e, f};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(pixelAt(*image, x, 2), top[x]) << x;
        EXPECT_EQ(pixelAt(*image, x, 3), bottom[x]) << x;
    }
}

TEST_F(RenderTest, SubRectOfASheetAndTrimOffset) {
    // The frame is the right column of a 2 x 2 sheet, trimmed from a 2 x 2 picture whose left half is blank.
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::create(cornersTexture(), Rect(1, 0, 1, 2), false, Vec2(0.5f, 0), Size(2, 2)));
    sprite->setAnchorPoint(Vec2::ZERO);
    RefPtr<Image> image = drawn(sprite);
    EXPECT_EQ(pixelAt(*image, 0, 2), Color4B::TRANSPARENT);
    EXPECT_EQ(pixelAt(*image, 1, 2), GREEN);
    EXPECT_EQ(pixelAt(*image, 1, 3), WHITE);
}

TEST_F(RenderTest, ChildrenBehindTheirParentHaveNegativeLocalZ) {
    Sprite* parent = solidSprite(4, 4, RED, 0, 0);
    parent->addChild(solidSprite(2, 4, GREEN, 0, 0), -1);  // hidden behind its parent
    parent->addChild(solidSprite(2, 4, BLUE, 2, 0), 1);
    RefPtr<Image> image = drawn(parent);
    EXPECT_EQ(pixelAt(*image, 1, 1), RED);
    EXPECT_EQ(pixelAt(*image, 3, 1), BLUE);
}

TEST_F(RenderTest, InvisibleSubtreesAndTransparentLayersDrawNothing) {
    Node* root = Node::create();
    Sprite* hidden = solidSprite(4, 4, RED, 0, 0);
    hidden->addChild(solidSprite(4, 4, GREEN, 0, 0));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(LayerColor::create(Color4B(0, 0, 255, 0), 4, 4));
    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 2, 2);
    root->addChild(half);
    RefPtr<Image> image = drawn(root);
    EXPECT_EQ(pixelAt(*image, 3, 0), Color4B::TRANSPARENT);
    // 255 * 128 / 255 in blue, 128 * 128 / 255 in alpha.
    EXPECT_EQ(pixelAt(*image, 0, 3), Color4B(0, 0, 128, 64));
}
