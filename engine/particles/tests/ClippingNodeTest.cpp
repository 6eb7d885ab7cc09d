/*
 * Drives a clip node on a live scene and checks it from two sides: the calls it makes on a
 * renderer, and the pixels it leaves in an off-screen picture. The fixture places one node at
 * (100, 50) with a 10 x 10 stencil and a 4 x 4 child, and the first three tests visit it with a
 * RecordingRenderer and compare the recorded steps. The last test builds its own nodes for each
 * case and counts pixels, since the recorder notes the alpha threshold without applying it.
 */
#include "particles/ClippingNode.h"
#include "render/CpuRenderer.h"
#include "ParticlesTestSupport.h"
#include "render/RenderTexture.h"
#include "core/actions/MoveBy.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

class ClippingNodeTest : public StageTest {
protected:
    // The base SetUp must run first, since it creates scene_. Both textures stay in RefPtr members
    // so that tests can compare them with the recorded pointers.
    void SetUp() override {
        StageTest::SetUp();
        stencilTexture_ = whiteTexture(10, 10);
        contentTexture_ = whiteTexture(4, 4);
        stencil_ = Sprite::createWithTexture(stencilTexture_.get());
        clip_ = ClippingNode::create(stencil_);
        clip_->setPosition(100, 50);
        clip_->addChild(Sprite::createWithTexture(contentTexture_.get()));
        scene_->addChild(clip_);
    }

    RefPtr<Texture2D> stencilTexture_;
    RefPtr<Texture2D> contentTexture_;
    Sprite* stencil_ = nullptr;
    ClippingNode* clip_ = nullptr;
};

}  // namespace

TEST_F(ClippingNodeTest, StencilIsDrawnFirstThenTheChildrenInsideTheClip) {
    clip_->setAlphaThreshold(0);
    RecordingRenderer renderer;
    clip_->visit(renderer, AffineTransform::IDENTITY);

    // The index in calls follows from this order: 1 is the stencil's own sprite, 3 is the child,
    // and 0, 2 and 4 are the clip steps around them.
    EXPECT_EQ(renderer.kinds(), (std::vector<std::string>{"stencil", "draw", "content", "draw", "end"}));
    EXPECT_FLOAT_EQ(renderer.calls[0].alphaThreshold, 0);
    EXPECT_FALSE(renderer.calls[0].inverted);
    EXPECT_EQ(renderer.calls[1].texture, stencilTexture_.get());
    EXPECT_EQ(renderer.calls[3].texture, contentTexture_.get());
    // Both in the clipping node's space.
    EXPECT_EQ(renderer.calls[1].transform.apply(Vec2(5, 5)), Vec2(100, 50));
    // The child is 4 x 4, so its centre is (2, 2). It lands on the same point as the stencil's
    // centre because neither sprite was moved from the clip node's origin.
    EXPECT_EQ(renderer.calls[3].transform.apply(Vec2(2, 2)), Vec2(100, 50));
}

TEST_F(ClippingNodeTest, StencilMovesEveryFrameWithItsOwnActions) {
    stencil_->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    runFrames(6);  // 0.1 s of the move
    RecordingRenderer renderer;
    clip_->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_NEAR(renderer.calls[1].transform.apply(Vec2(5, 5)).x, 110, 1e-3);
    // The move ends at 0.2 s, so these frames run past its end and x must rest at 100 + 20.
    runFrames(10);
    // The recorder only appends, so without this calls[1] would still be the stencil of the first
    // visit.
    renderer.calls.clear();
    clip_->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_NEAR(renderer.calls[1].transform.apply(Vec2(5, 5)).x, 120, 1e-3);

    // Leaving the stage with clean-up stops the stencil's actions too.
    stencil_->runAction(MoveBy::create(5, Vec2(20, 0)));
    // Keeps the stencil alive for the check below, whatever the clip node lets go of when it
    // leaves the scene.
    RefPtr<Sprite> keep = stencil_;
    clip_->removeFromParent();
    EXPECT_EQ(stencil_->getNumberOfRunningActions(), 0);
}

TEST_F(ClippingNodeTest, InvertedFlagAndAMissingStencil) {
    struct Case {
        bool hasStencil;
        bool stencilVisible;
        bool inverted;
        std::vector<std::string> calls;
    };
    // A hidden stencil counts as a missing one: the plain clip then shows nothing, and the
    // inverted clip draws the child with no clip steps at all.
    const Case cases[] = {
        {true, true, true, {"stencil", "draw", "content", "draw", "end"}},
        {false, true, false, {}},         // nothing to show through
        {false, true, true, {"draw"}},    // nothing cut away
        {true, false, false, {}},
        {true, false, true, {"draw"}},
    };
    for (const Case& c : cases) {
        clip_->setStencil(c.hasStencil ? stencil_ : nullptr);
        stencil_->setVisible(c.stencilVisible);
        clip_->setInverted(c.inverted);
        RecordingRenderer renderer;
        clip_->visit(renderer, AffineTransform::IDENTITY);
        EXPECT_EQ(renderer.kinds(), c.calls) << c.hasStencil << c.stencilVisible << c.inverted;
        // Two of the cases record nothing, so emptiness is tested before calls[0] is read.
        if (!renderer.calls.empty() && renderer.calls[0].kind == "stencil") {
            EXPECT_TRUE(renderer.calls[0].inverted);
        }
    }
}

TEST_F(ClippingNodeTest, RendererShowsChildrenOnlyWhereTheStencilPasses) {
    // The renderer is a shared instance, so it is reset here and again at the end to keep this
    // test apart from the others.
    CpuRenderer::getInstance()->reset();
    // Stencil 10 x 10: left half alpha 255, right half alpha 100 (0.39).
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) pixels.insert(pixels.end(), {255, 255, 255, static_cast<unsigned char>(x < 5 ? 255 : 100)});
    RefPtr<Image> image(Image::create());
    image->initWithRawData(pixels.data(), pixels.size(), 10, 10);
    RefPtr<Texture2D> halves(Texture2D::createWithImage(image.get()));
    struct Case {
        float threshold;
        bool inverted;
        int left, right;  // drawn pixels in each half
    };
    // Each half is 5 x 10 = 50 pixels. At 0.5 the left half (1.0) passes and the right half (0.39)
    // fails. A threshold of 1 lets the right half pass too, so it switches the alpha test off and
    // the whole stencil square counts.
    const Case cases[] = {
        {0, false, 50, 50}, {0.5f, false, 50, 0}, {0.5f, true, 0, 50}, {1, false, 50, 50}, {1, true, 0, 0},
    };
    for (const Case& c : cases) {
        Sprite* stencil = Sprite::createWithTexture(halves.get());
        stencil->setPosition(5, 5);
        Sprite* content = Sprite::createWithTexture(whiteTexture(10, 10).get());
        content->setPosition(5, 5);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(content);

        RenderTexture* target = RenderTexture::create(10, 10);
        target->begin();
        clip->visit();
        target->end();
        CpuRenderer::getInstance()->render();
        RefPtr<Image> drawn = target->newImage();
        // newImage() hands over a reference and the RefPtr takes another. This drops the first, so
        // the image goes when drawn does.
        drawn->release();
        int left = 0, right = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) (x < 5 ? left : right) += drawn->getPixel(x, y).a != 0;
        EXPECT_EQ(left, c.left) << c.threshold << " " << c.inverted;
        EXPECT_EQ(right, c.right) << c.threshold << " " << c.inverted;
    }
    CpuRenderer::getInstance()->reset();
}
