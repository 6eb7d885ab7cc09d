#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "base/ThreadCount.h"
#include "render/SceneCapture.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

// A picture whose every texel differs from its neighbours, so a band drawn
// twice, skipped or shifted shows.
Texture2D* noisyTexture(int width, int height) {
    std::vector<Color4B> texels;
    uint32_t seed = 12345;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const uint8_t alpha = (i / width) % 3 == 0 ? 255 : static_cast<uint8_t>(seed >> 24);
        texels.emplace_back(static_cast<uint8_t>(seed), static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed >> 16),
                            alpha);
    }
    return makeTexture(width, height, texels);
}

class ThreadShareTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director::getInstance()->setFrameSize(Size(750, 1334));
        CpuRenderer::getInstance()->setDefaultProjection();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 40, 60, 255)));
        Sprite* turned = Sprite::createWithTexture(noisyTexture(300, 500));
        turned->setPosition(375, 667);
        turned->setRotation(17);
        turned->setScale(2.3f);
        scene->addChild(turned);
        Sprite* tinted = Sprite::createWithTexture(noisyTexture(750, 40));
        tinted->setAnchorPoint(Vec2::ZERO);
        tinted->setPosition(0, 300);
        tinted->setColor(Color3B(200, 100, 50));
        tinted->setOpacity(150);
        scene->addChild(tinted);
        LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 90), 600, 900);
        veil->setPosition(70, 200);
        scene->addChild(veil);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
    }
    void TearDown() override {
        ThreadCount::unset();
        RenderTest::TearDown();
    }
};

std::vector<unsigned char> bytesOf(const Image& image) {
    return std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLen());
}

}  // namespace

// However many threads share a frame's bands, the frame and the screenshot
// made of it have the same bytes as with the calling thread alone. Every
// picture is kept, so none is drawn over the last one's pixels.
TEST_F(ThreadShareTest, FramesAndScreenshotsAreTheSameWithOneOrManyThreads) {
    std::vector<RefPtr<Image>> kept;
    auto frame = [&] {
        Image* image = SceneCapture::renderRunningScene(750, 1334);
        kept.emplace_back(image);
        image->release();
        return image;
    };
    ThreadCount::set(1);
    const Image* alone = frame();
    const std::vector<unsigned char> pixels = bytesOf(*alone);
    const std::vector<unsigned char> png = alone->encodePng(false, Image::PngEncoding::Fast);
    ASSERT_FALSE(png.empty());
    for (int threads : {2, 3, 16, 0}) {
        SCOPED_TRACE(threads);
        ThreadCount::set(threads);
        const Image* shared = frame();
        EXPECT_TRUE(bytesOf(*shared) == pixels);
        EXPECT_TRUE(shared->encodePng(false, Image::PngEncoding::Fast) == png);
    }
}

// A picture over the whole screen as the first drawing lays the background
// under itself: the same pixels as a screen filled first, under opaque,
// transparent and half transparent texels, for every kind of blend.
TEST_F(RenderTest, ABackdropOverTheWholeScreenShowsTheBackgroundWhereverItIsNotOpaque) {
    Director::getInstance()->setFrameSize(Size(750, 1334));
    CpuRenderer* renderer = CpuRenderer::getInstance();
    renderer->setDefaultProjection();
    const Color4B background(10, 20, 30, 255);
    // Over every pixel, and one column short of the left edge.
    for (const float left : {0.f, 1.f})
    for (const BlendFunc& blend : {BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED,
                                   BlendFunc::ADDITIVE, BlendFunc::DISABLE}) {
        SCOPED_TRACE(static_cast<int>(blend.src) * 100 + static_cast<int>(blend.dst) + 10000 * left);
        auto draw = [&](Image& screen, bool pending) {
            Sprite* backdrop = Sprite::createWithTexture(noisyTexture(75, 134));
            backdrop->setAnchorPoint(Vec2::ZERO);
            backdrop->setPosition(left, 0);
            backdrop->setScale(10);
            backdrop->setBlendFunc(blend);
            backdrop->visit(*renderer, AffineTransform::IDENTITY);
            solidSprite(50, 50, Color4B(0, 255, 0, 128), 100, 100)->visit(*renderer, AffineTransform::IDENTITY);
            if (pending) renderer->render(screen, background);
            else renderer->render(screen);
        };
        RefPtr<Image> underDrawing(solidTexture(750, 1334, Color4B(255, 0, 255, 255))->getImage());
        draw(*underDrawing, true);
        RefPtr<Image> filledFirst(solidTexture(750, 1334, background)->getImage());
        draw(*filledFirst, false);
        EXPECT_TRUE(bytesOf(*underDrawing) == bytesOf(*filledFirst));
    }
}
