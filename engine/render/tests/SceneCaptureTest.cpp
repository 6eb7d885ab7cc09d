/*
 * Checks pictures taken of a scene by reading single pixels back from them. The fixture's setup
 * builds one known scene and runs the main loop once; its tests then add nodes where needed,
 * capture, and compare colours. The last two tests use the plain render fixture instead and count
 * pixels over whole frames. Images count rows from the top and the window from the bottom, so
 * window row y of a frame h high is image row h - 1 - y.
 */
#include "render/SceneCapture.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/RenderTexture.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);

// RefPtr takes a reference of its own, so the one that came with the image is dropped only
// afterwards; in the other order the image could be freed before it is kept. Null passes through,
// which lets a test compare a refused capture with nullptr.
RefPtr<Image> owned(Image* image) {
    RefPtr<Image> kept = image;
    if (image) image->release();
    return kept;
}

// Window 40 x 30: a blue background layer and a red 4 x 4 picture with its bottom-left corner at (10, 20).
class SceneCaptureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Scene* scene = Scene::create();
        layer_ = LayerColor::create(BLUE);
        scene->addChild(layer_);
        layer_->addChild(solidSprite(4, 4, RED, 10, 20));
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
    }
    LayerColor* layer_ = nullptr;
};

}  // namespace

TEST_F(SceneCaptureTest, RunningSceneAtTheFrameSizeAndScaled) {
    RefPtr<Image> shot = owned(SceneCapture::renderRunningScene(40, 30));
    ASSERT_TRUE(shot);
    // Window rows 20..23 are image rows 6..9 from the top.
    EXPECT_EQ(pixelAt(*shot, 10, 9), RED);
    // The picture covers x 10..13, so this is its top-right pixel. The next two checks are the
    // first column to its right and the first row beneath it.
    EXPECT_EQ(pixelAt(*shot, 13, 6), RED);
    EXPECT_EQ(pixelAt(*shot, 14, 9), BLUE);
    EXPECT_EQ(pixelAt(*shot, 10, 10), BLUE);
    EXPECT_EQ(pixelAt(*shot, 0, 0), BLUE);

    RefPtr<Image> half = owned(SceneCapture::renderRunningScene(20, 15));
    // At half size the picture covers x 5..6 and window rows 10..11, which are image rows 14 - 11
    // = 3 and 14 - 10 = 4.
    EXPECT_EQ(pixelAt(*half, 5, 4), RED);
    EXPECT_EQ(pixelAt(*half, 6, 3), RED);
    EXPECT_EQ(pixelAt(*half, 7, 4), BLUE);
    EXPECT_EQ(owned(SceneCapture::renderRunningScene(0, 15)), nullptr);
}

TEST_F(SceneCaptureTest, GlobalZOrderDrawsAcrossTheTree) {
    Sprite* front = solidSprite(4, 4, GREEN, 10, 20);
    front->setGlobalZOrder(1);
    layer_->addChild(front, -1);  // visited before the red picture, drawn after it
    RefPtr<Image> shot = owned(SceneCapture::renderRunningScene(40, 30));
    // The pixel lies inside both pictures, so it would be red if the local order alone decided.
    EXPECT_EQ(pixelAt(*shot, 11, 8), GREEN);
}

TEST_F(SceneCaptureTest, RenderTextureShowsItsPixelsCentredOnItsPosition) {
    RenderTexture* texture = RenderTexture::create(4, 2);
    texture->setPosition(30, 10);
    layer_->addChild(texture);
    texture->clear(0, 1, 0, 1);
    RefPtr<Image> shot = owned(SceneCapture::renderRunningScene(40, 30));
    // Window x 28..31, y 9..10: image rows 19..20.
    EXPECT_EQ(pixelAt(*shot, 28, 19), GREEN);
    EXPECT_EQ(pixelAt(*shot, 31, 20), GREEN);
    // Column 32 is the first one right of the texture and row 21 the first one beneath it, so a
    // placement off by one pixel shows.
    EXPECT_EQ(pixelAt(*shot, 32, 20), BLUE);
    EXPECT_EQ(pixelAt(*shot, 28, 21), BLUE);
}

TEST_F(SceneCaptureTest, CaptureNodeDrawsItsOwnSpaceAtAScale) {
    RefPtr<Image> layer = owned(SceneCapture::captureNode(layer_, 0.5f));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getWidth(), 20);
    EXPECT_EQ(layer->getHeight(), 15);
    EXPECT_EQ(pixelAt(*layer, 5, 4), RED);
    EXPECT_EQ(pixelAt(*layer, 0, 0), BLUE);

    // A node placed anywhere comes out at the image's corner, its children with it.
    Sprite* moved = solidSprite(2, 2, GREEN, 33, 3);
    moved->setRotation(90);
    moved->addChild(solidSprite(1, 1, RED, 0, 0));
    RefPtr<Image> sprite = owned(SceneCapture::captureNode(moved, 1));
    // The child sits in the bottom-left corner, which is (0, 1) in a 2 x 2 image. If the clockwise
    // quarter turn were applied too, red would come out at (0, 0).
    EXPECT_EQ(pixelAt(*sprite, 0, 1), RED);
    EXPECT_EQ(pixelAt(*sprite, 1, 1), GREEN);
    EXPECT_EQ(owned(SceneCapture::captureNode(nullptr)), nullptr);
}

TEST_F(SceneCaptureTest, CaptureScreenWritesAtTheNextPass) {
    bool called = false, succeeded = false;
    std::string path;
    // The callback writes to locals through references, so the pass that calls it has to come
    // before the test returns.
    SceneCapture::captureScreen(
        [&](bool ok, const std::string& file) {
            called = true;
            succeeded = ok;
            path = file;
        },
        "screen.png");
    EXPECT_FALSE(called);
    Director::getInstance()->mainLoop();
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(path, writable() + "screen.png");
    RefPtr<Image> file = Image::create();
    ASSERT_TRUE(file->initWithImageFile(path));
    EXPECT_EQ(pixelAt(*file, 10, 9), RED);

    SceneCapture::captureScreen([&](bool ok, const std::string&) { succeeded = ok; }, "../escape.png");
    CpuRenderer::getInstance()->render();
    // The first capture left this true, so false shows that the second callback ran and reported
    // failure.
    EXPECT_FALSE(succeeded);
}

TEST_F(RenderTest, AFullSizeFrameSharedAmongBandWorkersDrawsEveryRowOnce) {
    Director::getInstance()->setFrameSize(Size(750, 1334));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(BLUE));
    // Half transparent, so a row drawn twice can be told from a row drawn once: its red would be
    // 128 + 128 * 127 / 255, about 191, instead of 128.
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 750, 1000);
    half->setPosition(0, 100);
    scene->addChild(half);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
    RefPtr<Image> shot = owned(SceneCapture::renderRunningScene(750, 1334));
    // Half red over blue: 255 * 128 / 255, 0, 255 * 127 / 255, alpha (128 * 128 + 255 * 127) / 255;
    // drawn twice it would be redder.
    const Color4B mixed(128, 0, 127, 191);
    int wrong = 0;
    for (int y = 0; y < 1334; ++y) {
        const int windowRow = 1333 - y;
        // The layer covers window rows 100..1099, which are image rows 234..1233.
        const Color4B expected = windowRow >= 100 && windowRow < 1100 ? mixed : BLUE;
        // Mismatches are summed rather than expected one by one, so a bad band gives one failure
        // and not thousands.
        for (int x = 0; x < 750; ++x) wrong += pixelAt(*shot, x, y) != expected;
    }
    EXPECT_EQ(wrong, 0);
}

// The background of a screen pass is there before any step looks at the
// screen and under everything drawn, on rows the drawing reaches or not,
// whether they are drawn by the caller alone or shared among workers.
TEST_F(RenderTest, TheBackgroundIsFilledInUnderEverythingAndBeforeAnyStep) {
    // The stale colour is neither the background nor the drawing, so a pixel the pass leaves alone
    // is counted as neither.
    const Color4B background(0, 0, 0, 255), stale(255, 0, 255, 255);
    CpuRenderer* renderer = CpuRenderer::getInstance();
    for (const Size size : {Size(40, 30), Size(750, 1334)}) {
        Director::getInstance()->setFrameSize(size);
        // Set after the frame size, so that the drawing is projected for the size now being
        // tested.
        renderer->setDefaultProjection();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        auto staleScreen = [&] { return RefPtr<Image>(solidTexture(w, h, stale)->getImage()); };
        auto countOf = [&](const Image& image, const Color4B& colour) {
            int n = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) n += pixelAt(image, x, y) == colour;
            }
            return n;
        };

        RefPtr<Image> empty = staleScreen();  // nothing queued
        renderer->render(*empty, background);
        EXPECT_EQ(countOf(*empty, background), w * h) << w;

        RefPtr<Image> beside = staleScreen();  // all the drawing off the screen
        // The sprite covers x -20..-13, wholly left of the screen, so there is drawing in the
        // queue but no pixel of it to show.
        solidSprite(8, 8, GREEN, -20, 5)->visit(*renderer, AffineTransform::IDENTITY);
        renderer->render(*beside, background);
        EXPECT_EQ(countOf(*beside, background), w * h) << w;

        RefPtr<Image> stepFirst = staleScreen();  // a step sees the background before any drawing
        Color4B seenFirst;
        // The step has the same global order as the sprite and is queued first, so it runs first.
        // It has to read the pixel while it runs, because after render only the finished picture
        // is left.
        renderer->addCustom(0, [&] { seenFirst = pixelAt(*stepFirst, w - 1, h - 1); });
        solidSprite(2, 2, GREEN, 0, 0)->visit(*renderer, AffineTransform::IDENTITY);
        renderer->render(*stepFirst, background);
        EXPECT_EQ(seenFirst, background) << w;
        EXPECT_EQ(countOf(*stepFirst, background), w * h - 4) << w;

        // Drawing that reaches neither the top two rows nor the bottom two,
        // then a step.
        RefPtr<Image> partly = staleScreen();
        // The sprite fills the left half of window rows 2..h - 3. At 40 x 30 that is 20 * 26 = 520
        // green pixels and 680 of background.
        solidSprite(w / 2, h - 4, GREEN, 0, 2)->visit(*renderer, AffineTransform::IDENTITY);
        Color4B seenAfter;
        // Looks at the bottom-left pixel, in the sprite's columns but beneath its rows, where no
        // drawing would have brought the background in.
        renderer->addCustom(0, [&] { seenAfter = pixelAt(*partly, 0, h - 1); });
        renderer->render(*partly, background);
        EXPECT_EQ(seenAfter, background) << w;
        EXPECT_EQ(countOf(*partly, GREEN), w / 2 * (h - 4)) << w;
        EXPECT_EQ(countOf(*partly, background), w * h - w / 2 * (h - 4)) << w;
    }
}
