/*
 * Checks clipping by drawing small scenes into a RenderTexture and reading the pixels back. A clip
 * is issued in a fixed order: begin the stencil, draw it, begin the content, draw that, end the
 * clip; nested clips repeat this inside the outer content. The first tests compare with pixels
 * known in advance. The last one draws the same scene twice, with rectangle and with picture
 * stencils, and requires identical bytes.
 */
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
    // With the anchor at its corner, the stencil's four texels land exactly on the target's four
    // pixels.
    stencil->setAnchorPoint(Vec2::ZERO);
    return stencil;
}

struct ClipCase {
    // Compared with the stencil's alpha as a fraction of 255; 1 switches the comparison off, so
    // even a covered pixel of alpha 0 passes.
    float threshold;
    bool inverted;
    std::string greenPixels;  // one character per pixel, left to right: 'g' green, '.' untouched
};

// Reads the top row only, which is the whole picture for these 4 x 1 targets. Alphas 0, 100, 200
// and 255 at threshold 0.5 give "..gg".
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

// The outer clip keeps columns 0 and 1, the inner one the upper two rows, so 2 x 2 pixels remain.
// A count of 4 also shows that neither white stencil left a mark.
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
    // Image rows count from the top, so the upper half is rows 0 and 1: (1, 1) is inside both
    // clips, (2, 1) fails the outer one and (1, 2) the inner one.
    EXPECT_EQ(pixelAt(*image, 1, 1), GREEN);
    EXPECT_EQ(pixelAt(*image, 2, 1), Color4B::TRANSPARENT);
    EXPECT_EQ(pixelAt(*image, 1, 2), Color4B::TRANSPARENT);
    image->release();
}

namespace {

// How a clip's stencil is drawn: a solid rectangle marking every pixel it
// covers, or an opaque picture of the same rectangle through a threshold.
enum class Stencil { None, Rect, Picture };

struct Box {
    float x, y;
    int w, h;
};

// Any kind but Rect takes the picture branch, so callers must rule out None first.
void drawStencil(Stencil kind, const Box& box) {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    if (kind == Stencil::Rect) {
        renderer->beginClipStencil(1, false, 0);
        renderer->drawSolidRect(Rect(box.x, box.y, static_cast<float>(box.w), static_cast<float>(box.h)), Color4B::WHITE,
                                AffineTransform::IDENTITY, BlendFunc::ALPHA_NON_PREMULTIPLIED, 0);
    } else {
        // The picture's alpha of 255 lies above the 127.5 cut, so all its covered pixels pass,
        // just as the rectangle's do at threshold 1.
        renderer->beginClipStencil(0.5f, false, 0);
        solidSprite(box.w, box.h, Color4B(7, 7, 7, 255), box.x, box.y)->visit();
    }
}

// Content under an optional outer clip and an inner one: a turned, half
// transparent gradient over a solid fill.
Image* clippedPicture(Stencil outer, Stencil inner, bool inverted) {
    CpuRenderer* renderer = CpuRenderer::getInstance();
    RefPtr<RenderTexture> target = RenderTexture::create(17, 13);
    target->begin();
    if (outer != Stencil::None) {
        // Fractional positions put edges between or right on pixel centres, where two ways of
        // drawing could round differently.
        drawStencil(outer, {0.5f, 1.25f, 14, 11});
        renderer->beginClipContent(0);
    }
    if (inverted) {
        // Spelled out here because drawStencil() always opens a clip that is not inverted.
        renderer->beginClipStencil(inner == Stencil::Rect ? 1.f : 0.5f, true, 0);
        if (inner == Stencil::Rect)
            renderer->drawSolidRect(Rect(3.5f, 2.75f, 9, 6), Color4B::WHITE, AffineTransform::IDENTITY,
                                    BlendFunc::ALPHA_NON_PREMULTIPLIED, 0);
        else
            solidSprite(9, 6, Color4B(7, 7, 7, 255), 3.5f, 2.75f)->visit();
    } else {
        drawStencil(inner, {3.5f, 2.75f, 9, 6});
    }
    renderer->beginClipContent(0);
    solidSprite(17, 13, Color4B(200, 30, 60, 255), 0, 0)->visit();
    std::vector<Color4B> gradient;
    // Red and alpha both run from 0 to 143, so the gradient blends with the fill and a pixel drawn
    // twice or missed changes the result.
    for (int i = 0; i < 12 * 12; ++i) gradient.emplace_back(static_cast<uint8_t>(i), 90, 250, static_cast<uint8_t>(i % 200));
    Sprite* turned = Sprite::createWithTexture(makeTexture(12, 12, gradient));
    turned->setPosition(8.5f, 6.5f);
    turned->setRotation(25);
    turned->visit();
    renderer->endClip(0);
    // Each opened clip needs its own endClip(), and the outer one exists only when it was asked
    // for.
    if (outer != Stencil::None) renderer->endClip(0);
    target->end();
    renderer->render();
    return target->newImage();
}

}  // namespace

TEST_F(RenderTest, ARectangleStencilClipsAsTheSamePictureThroughAMaskDoes) {
    struct Case {
        Stencil outer;
        bool inverted;
    };
    const Case cases[] = {{Stencil::None, false}, {Stencil::None, true}, {Stencil::Rect, false},
                          {Stencil::Picture, false}, {Stencil::Rect, true}};
    for (const Case& c : cases) {
        // The reference picture uses picture stencils at both levels. The Picture case thus checks
        // a rectangle inside a mask, and the Rect case a rectangle inside a rectangle.
        const Stencil maskOuter = c.outer == Stencil::None ? Stencil::None : Stencil::Picture;
        Image* throughMasks = clippedPicture(maskOuter, Stencil::Picture, c.inverted);
        Image* throughRects = clippedPicture(c.outer, Stencil::Rect, c.inverted);
        EXPECT_EQ(throughRects->getPixels(), throughMasks->getPixels())
            << "outer " << static_cast<int>(c.outer) << " inverted " << c.inverted;
        // The clip cuts: some pixels are drawn, some are not.
        const int drawn = countNonZeroAlpha(*throughRects);
        // Two empty or two completely filled pictures would compare equal too, so the count must
        // lie strictly between 0 and 221.
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, 17 * 13);
        throughMasks->release();
        throughRects->release();
    }
}
