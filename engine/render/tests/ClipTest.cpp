#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/RenderTexture.h"

using namespace engine;

namespace {

const Color4B GREEN(0, 255, 0, 255);

// A 4 x 1 stencil whose alphas rise from left to right.
Sprite* risingStencil() {
    Sprite* stencil = Sprite::createWithTexture(makeTexture(
        4, 1, {Color4B(9, 9, 9, 0), Color4B(9, 9, 9, 100), Color4B(9, 9, 9, 200), Color4B(9, 9, 9, 255)}));
    stencil->setAnchorPoint(Vec2::ZERO);
    return stencil;
}

struct ClipCase {
    float threshold;
    bool inverted;
    std::string greenPixels;  // one character per pixel, left to right: 'g' green, '.' untouched
};

std::string row(const Image& image) {
    std::string out;
    for (int x = 0; x < image.getWidth(); ++x) out += pixelAt(image, x, 0) == GREEN ? 'g' : '.';
    return out;
}

}  // namespace

TEST_F(RenderTest, ClipLetsContentThroughWhereTheStencilPassesTheThreshold) {
    const ClipCase cases[] = {
        {0, false, ".ggg"},    // alpha above 0
        {0.5f, false, "..gg"},  // above 127.5
        {1, false, "gggg"},    // every pixel the stencil covers
        {0, true, "g..."},
        {0.5f, true, "gg.."},
    };
    CpuRenderer* renderer = CpuRenderer::getInstance();
    for (const ClipCase& c : cases) {
        RefPtr<RenderTexture> target = RenderTexture::create(4, 1);
        target->begin();
        renderer->beginClipStencil(c.threshold, c.inverted, 0);
        risingStencil()->visit();
        renderer->beginClipContent(0);
        solidSprite(4, 1, GREEN, 0, 0)->visit();
        renderer->endClip(0);
        solidSprite(1, 1, Color4B::WHITE, 4, 0)->visit();  // off the texture; after the clip
        target->end();
        renderer->render();
        Image* image = target->newImage();
        EXPECT_EQ(row(*image), c.greenPixels) << c.threshold << " " << c.inverted;
        image->release();
    }
}

TEST_F(RenderTest, TheStencilDrawsNoColourAndInnerClipsCutWithinOuterOnes) {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    RefPtr<RenderTexture> target = RenderTexture::create(4, 4);
    target->begin();
    renderer->beginClipStencil(1, false, 0);
    solidSprite(2, 4, Color4B::WHITE, 0, 0)->visit();  // left half
    renderer->beginClipContent(0);
    renderer->beginClipStencil(1, false, 0);
    solidSprite(4, 2, Color4B::WHITE, 0, 2)->visit();  // top half
    renderer->beginClipContent(0);
    solidSprite(4, 4, GREEN, 0, 0)->visit();
    renderer->endClip(0);
    renderer->endClip(0);
    target->end();
    renderer->render();
    Image* image = target->newImage();
    EXPECT_EQ(countNonZeroAlpha(*image), 4);
    EXPECT_EQ(pixelAt(*image, 1, 1), GREEN);
    EXPECT_EQ(pixelAt(*image, 2, 1), Color4B::TRANSPARENT);
    EXPECT_EQ(pixelAt(*image, 1, 2), Color4B::TRANSPARENT);
    image->release();
}
