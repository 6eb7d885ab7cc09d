/*
 * Tests sprites against a real picture file: the size they take, what a missing picture or frame
 * gives, and how the quad's corners, texture coordinates and colours are worked out. Each test
 * starts with a fresh 40 x 20 picture on disk, which the sprites reach by path or through the
 * texture cache. The expected texture coordinates are pixel positions divided by that 40 x 20
 * size, so changing the picture means changing them too. The last test covers the plain colour
 * layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "core/director/Director.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Sprite.h"
#include "image/Image.h"
#include "image/SpriteFrame.h"
#include "image/SpriteFrameCache.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // Writes a solid white picture, four bytes of 255 per pixel. A failed assertion here keeps the
    // test body from running without its file.
    void SetUp() override {
        picture = folder.path() + "pic.png";
        std::vector<unsigned char> pixels(40 * 20 * 4, 255);
        Image* image = Image::create();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 40, 20));
        ASSERT_TRUE(image->saveToFile(picture, false));
    }
    // The caches and the director outlive a test, so they are emptied here to keep one test's
    // frames and textures from being found by the next.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->reset();
    }

    static void expectVec(const Vec2& expected, const Vec2& actual) {
        EXPECT_NEAR(expected.x, actual.x, 1e-5);
        EXPECT_NEAR(expected.y, actual.y, 1e-5);
    }

    TempDir folder{"sprite-test"};
    std::string picture;
};

TEST_F(SpriteTest, ContentSizeIsThePicturesSize) {
    Sprite* sprite = Sprite::create(picture);
    EXPECT_EQ(Size(40, 20), sprite->getContentSize());
    EXPECT_EQ(Vec2::ANCHOR_MIDDLE, sprite->getAnchorPoint());
    EXPECT_EQ(picture, sprite->getResourceName());
    sprite->setPosition(100, 100);
    sprite->setScale(0.5f);
    // Half of 40 x 20 is 20 x 10; centred on (100, 100) its origin is (100 - 10, 100 - 5).
    EXPECT_EQ(Rect(90, 95, 20, 10), sprite->getBoundingBox());

    Sprite* empty = Sprite::create();
    EXPECT_EQ(Size::ZERO, empty->getContentSize());
    empty->setTexture(picture);
    EXPECT_EQ(Size(40, 20), empty->getContentSize());
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(picture), empty->getTexture());
}

TEST_F(SpriteTest, AMissingPictureGivesAnEmptySpriteLoggedOnce) {
    LogCapture log;
    const std::string missing = folder.path() + "missing.png";
    Sprite* a = Sprite::create(missing);
    Sprite* b = Sprite::create(missing);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(Size::ZERO, a->getContentSize());
    // The texture is an empty object rather than null, so it can be asked for its state.
    EXPECT_TRUE(a->getTexture()->isEmpty());
    EXPECT_EQ(missing, a->getResourceName());
    int mentions = 0;
    // Adds 1 for each line naming the file; the second sprite must not add another.
    for (const auto& line : log.lines()) mentions += line.find("missing.png") != std::string::npos;
    EXPECT_EQ(1, mentions);

    Sprite* noFrame = Sprite::createWithSpriteFrameName("no_such_frame.png");
    ASSERT_NE(nullptr, noFrame);
    EXPECT_EQ(Size::ZERO, noFrame->getContentSize());
    EXPECT_EQ("no_such_frame.png", noFrame->getResourceName());
}

// A trimmed, rotated frame: 10 x 20 picture stored turned clockwise at (2, 3)
// of the 40 x 20 texture, inside a 14 x 24 original, offset (1, -1).
TEST_F(SpriteTest, AFrameGivesItsOriginalSizeAndATrimmedQuad) {
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(2, 3, 10, 20), true, Vec2(1, -1), Size(14, 24));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "tooth.png");

    Sprite* sprite = Sprite::createWithSpriteFrameName("tooth.png");
    EXPECT_EQ(Size(14, 24), sprite->getContentSize());
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    const Quad& q = sprite->getQuad();
    // The trimmed picture is centred in the original and then shifted: (14 - 10) / 2 + 1 = 3 and
    // (24 - 20) / 2 - 1 = 1. Adding its 10 x 20 size gives the top-right corner (13, 21).
    expectVec({3, 1}, q.bl.position);
    expectVec({13, 21}, q.tr.position);
    // Turned clockwise: the picture's bottom-left is the region's top-left.
    expectVec({2 / 40.f, 3 / 20.f}, q.bl.texCoords);
    // Stored turned, the picture covers 20 x 10 pixels of the texture: x from 2 to 22 and y from 3
    // to 13.
    expectVec({2 / 40.f, 13 / 20.f}, q.br.texCoords);
    expectVec({22 / 40.f, 3 / 20.f}, q.tl.texCoords);
    expectVec({22 / 40.f, 13 / 20.f}, q.tr.texCoords);

    // Flipping mirrors the trim offset and swaps the texture corners.
    sprite->setFlippedX(true);
    // The offset's x becomes -1, so the left edge is 2 - 1 = 1. The vertical flip below does the
    // same to y: 2 + 1 = 3.
    expectVec({1, 1}, q.bl.position);
    expectVec({2 / 40.f, 13 / 20.f}, q.bl.texCoords);
    expectVec({2 / 40.f, 3 / 20.f}, q.br.texCoords);
    sprite->setFlippedY(true);
    expectVec({1, 3}, q.bl.position);
    expectVec({22 / 40.f, 13 / 20.f}, q.bl.texCoords);
}

TEST_F(SpriteTest, QuadFollowsRectColourAndOpacityAndCanBeEdited) {
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(10, 0, 20, 10));
    EXPECT_EQ(Size(20, 10), sprite->getContentSize());
    // A reference to the sprite's own quad, so the checks below see each recomputation without
    // fetching it again.
    Quad& q = sprite->getQuad();
    // Texture y runs downwards, so the bottom corner has the larger value: 10 / 20 at the bottom
    // and 0 at the top.
    expectVec({10 / 40.f, 10 / 20.f}, q.bl.texCoords);
    expectVec({30 / 40.f, 0}, q.tr.texCoords);

    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(100);
    EXPECT_EQ(Color4B(10, 20, 30, 100), q.tl.color);

    q.tr.position = Vec2(5, 5);
    EXPECT_EQ(Vec2(5, 5), sprite->getQuad().tr.position);
    sprite->setContentSize(Size(40, 20));  // stretches the quad
    // The resize recomputed the corner, so the (5, 5) written by hand is gone.
    expectVec({40, 20}, q.tr.position);

    EXPECT_EQ(BlendFunc::ALPHA_NON_PREMULTIPLIED, sprite->getBlendFunc());
    sprite->setBlendFunc(BlendFunc::ERASE);
    // These factors add nothing of the sprite's colour and scale what is already there by one
    // minus its alpha, so opaque parts erase.
    EXPECT_EQ(BlendFactor::ZERO, sprite->getBlendFunc().src);
    EXPECT_EQ(BlendFactor::ONE_MINUS_SRC_ALPHA, sprite->getBlendFunc().dst);
}

TEST_F(SpriteTest, ColourLayerTakesColourSizeAndAlpha) {
    Director::getInstance()->setFrameSize(Size(300, 200));
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150));
    // Without a size of its own the layer takes the director's frame size, which is why that is
    // set first and put back at the end.
    EXPECT_EQ(Size(300, 200), dim->getContentSize());
    EXPECT_EQ(150, dim->getOpacity());
    EXPECT_EQ(Color4B(0, 0, 0, 150), dim->getColor4B());
    LayerColor* white = LayerColor::create(Color4B::WHITE, 30, 40);
    EXPECT_EQ(Size(30, 40), white->getContentSize());
    EXPECT_EQ(Color3B::WHITE, white->getColor());
    Director::getInstance()->setFrameSize(Size(750, 1334));
}

}  // namespace
