/*
 * Draws skeleton nodes into a recording renderer and checks the texture, vertices and blending
 * they hand over, with no graphics output needed. A test writes the page picture first if it wants
 * one, loads the node, updates it and calls visit, then reads the recorded calls in drawing order.
 * The expected texture coordinates are the atlas's pixel positions divided by the page size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "spine/SkeletonAnimation.h"
#include "SkeletonFixture.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "core/scene/Renderer.h"

using namespace engine;

namespace {

// Keeps only quads and ignores triangles and solid rectangles, so a skeleton drawn by those would
// look like one that draws nothing. Transform and opacity arguments are dropped too. The texture
// pointers are borrowed and must be read before TearDown empties the cache.
class QuadRecorder : public Renderer {
public:
    struct Call {
        Texture2D* texture;
        Quad quad;
        BlendFunc blend;
    };
    void drawQuad(Texture2D* texture, const Quad& quad, const AffineTransform&, const BlendFunc& blend,
                  float) override {
        calls.push_back({texture, quad, blend});
    }
    void drawTriangles(Texture2D*, const QuadVertex*, size_t, const AffineTransform&, const BlendFunc&,
                       float) override {}
    void drawSolidRect(const Rect&, const Color4B&, const AffineTransform&, const BlendFunc&, float) override {}
    std::vector<Call> calls;
};

void expectNear(const Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-5);
    EXPECT_NEAR(actual.y, y, 1e-5);
}

class SkeletonDrawTest : public ::testing::Test {
protected:
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
        // The texture cache is shared as well; a page left in it could serve a later test whose
        // picture is meant to be missing.
        TextureCache::getInstance()->removeAllTextures();
    }
    void writePage() {
        // Four bytes for each of 128 x 128 pixels, all 255: an opaque white page of the size the
        // atlas declares.
        std::vector<unsigned char> pixels(128 * 128 * 4, 255);
        RefPtr<Image> page = Image::create();
        page->initWithRawData(pixels.data(), pixels.size(), 128, 128);
        ASSERT_TRUE(page->saveToFile(files.path("skeleton.png"), false));
    }
    SkeletonFiles files;
};

}  // namespace

TEST_F(SkeletonDrawTest, RegionAttachmentsDrawFromTheirAtlasPage) {
    writePage();
    RefPtr<SkeletonAnimation> skeleton = SkeletonAnimation::createWithJsonFile(files.json(), files.atlas());
    skeleton->update(0);
    skeleton->setOpacity(128);
    QuadRecorder recorder;
    skeleton->visit(recorder, AffineTransform::IDENTITY);
    ASSERT_EQ(recorder.calls.size(), 2u);
    const QuadRecorder::Call& body = recorder.calls[0];
    ASSERT_NE(body.texture, nullptr);
    EXPECT_EQ(body.texture->getPixelsWide(), 128);
    EXPECT_EQ(body.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The node's opacity has to arrive in the vertex colour, since the recorder does not keep the
    // opacity argument.
    EXPECT_EQ(body.quad.bl.color.a, 128);
    // "body": 30 x 10 packed pixels at (2, 2) of the 128 x 128 page.
    expectNear(body.quad.bl.texCoords, 2 / 128.f, 12 / 128.f);
    // Texture y grows downwards, so the bottom edge has the larger value, 2 + 10 = 12, and the top
    // edge has 2. The right edge is 2 + 30 = 32.
    expectNear(body.quad.tr.texCoords, 32 / 128.f, 2 / 128.f);
    // "tip" is packed turned: the picture's bottom-left corner is the region's top-left.
    const QuadRecorder::Call& tip = recorder.calls[1];
    expectNear(tip.quad.bl.texCoords, 40 / 128.f, 2 / 128.f);
    expectNear(tip.quad.tr.texCoords, 50 / 128.f, 12 / 128.f);
    // Without the turn the top-left corner would be at (40, 2). Checking a third corner tells the
    // turn from a plain vertical flip, which would put it at (40, 12).
    expectNear(tip.quad.tl.texCoords, 50 / 128.f, 2 / 128.f);
}

TEST_F(SkeletonDrawTest, WithoutItsPagePictureNothingIsDrawn) {
    LogCapture capture;
    RefPtr<SkeletonAnimation> skeleton = SkeletonAnimation::createWithJsonFile(files.json(), files.atlas());
    skeleton->update(0);
    QuadRecorder recorder;
    skeleton->visit(recorder, AffineTransform::IDENTITY);
    // A second visit checks that a failed picture load still draws nothing when it is met again.
    skeleton->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(capture.contains("skeleton.png"));
}
