/*
 * Draws strokes through StudioStrokes on a staged layer and checks the spacing of stamps, the
 * merging of old strokes, undo and memory use. A stroke runs from begin through any moves to end
 * and gets a texture of its own; beyond eight, the oldest go into one shared base. Pixels are read
 * back only after a frame has run, because that is when the drawing reaches the textures.
 */
#include "studio/StudioStrokes.h"

#include <cmath>
#include <cstdio>

#include "core/director/Director.h"
#include "core/scene/Layer.h"
#include "render/CpuRenderer.h"
#include "tests/support/StageTest.h"

using namespace engine;

namespace {

// Fixture with small brush pictures and one pattern, and with strokes already attached to a staged
// layer.
class StudioStrokesTest : public StageTest {
protected:
    // The base fixture comes first, and the pictures are written before strokes is attached and
    // draws with them.
    void SetUp() override {
        StageTest::SetUp();
        writePicture("images/brush.png", 4, 4);
        writePicture("images/mask.png", 4, 4);
        writePicture("images/pencilcolor/parttern/star.png", 6, 6);
        CpuRenderer::getInstance();
        layer = Layer::create();
        stage(layer);
        strokes.attach(layer, 50);
    }

    // The alpha of a stroke texture's pixel at a window point.
    static int alphaAt(OverwriteRenderTexture* texture, const Vec2& at) {
        // newImage hands over a reference, so the image is released here once the byte is read.
        // The point must lie inside the texture; there is no range check.
        Image* image = texture->newImage();
        const int x = static_cast<int>(at.x);
        // Window y counts from the bottom and image rows from the top. In an image 1334 high, y
        // 300 is row 1033.
        const int y = image->getHeight() - 1 - static_cast<int>(at.y);
        // Four bytes a pixel with alpha last, hence + 3. The cast makes the product size_t before
        // it can outgrow an int.
        const int alpha = image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4 + 3];
        image->release();
        return alpha;
    }
    // A tap: a stroke with no move between its ends.
    void stroke(const Vec2& at) {
        strokes.begin(at);
        strokes.end();
    }

    Layer* layer = nullptr;
    StudioStrokes strokes;
};

TEST_F(StudioStrokesTest, AMoveDrawsOneStampPerWholePixelFromTheCurrentPointBack) {
    struct Case {
        float distance;
        int stamps;
    };
    // One pixel or less gives no stamp; above that the fraction is cut off, so 1.01 gives 1 and
    // 5.7 gives 5.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 0}, {1.01f, 1}, {5.7f, 5}, {12, 12}})
        EXPECT_EQ(StudioStrokes::stampCount(c.distance), c.stamps) << c.distance;

    strokes.begin({100, 100});
    strokes.move({105.7f, 100}, {100, 100});
    ASSERT_EQ(strokes.getLastMoveStamps().size(), 5u);
    // The term comes to i pixels: stamps at 105.7, 104.7, 103.7, 102.7 and 101.7. The line starts
    // at the new point and stops short of the old one at 100.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(strokes.getLastMoveStamps().at(i)->getPositionX(), 105.7f - 5.7f * static_cast<float>(i) / 5.7f, 1e-3);
    strokes.move({106.5f, 100}, {105.7f, 100});  // a pixel or less: no line, the last stamps stay
    EXPECT_EQ(strokes.getLastMoveStamps().size(), 5u);
}

TEST_F(StudioStrokesTest, ATapLeavesOneDotAndAPatternTapOnePictureInATextureOfItsOwn) {
    stroke({200, 300});
    // Without this frame the texture would still be blank when its pixels are read.
    runFrames(1);
    ASSERT_EQ(strokes.getStrokes().size(), 1u);
    EXPECT_GT(alphaAt(strokes.getStrokes().at(0), {200, 300}), 0);
    // A point 100 pixels away stays transparent, so the tap left a dot and did not fill the
    // texture.
    EXPECT_EQ(alphaAt(strokes.getStrokes().at(0), {300, 300}), 0);

    strokes.setPatternPencil(Color3B(0, 0, 255), "images/pencilcolor/parttern/star.png");
    stroke({400, 500});
    runFrames(1);
    ASSERT_EQ(strokes.getStrokes().size(), 2u);
    EXPECT_GT(alphaAt(strokes.getStrokes().at(1), {400, 500}), 0);
}

TEST_F(StudioStrokesTest, PatternPicturesComeEveryFiftyPixelsAndOnceMoreAtTheEnd) {
    strokes.setPatternPencil(Color3B(0, 0, 255), "images/pencilcolor/parttern/star.png");
    strokes.begin({100, 100});
    Vec2 previous(100, 100);
    // The last previous point is 230, short of the 250 where a third picture would be due.
    for (int x = 110; x <= 240; x += 10) {
        strokes.move({static_cast<float>(x), 100}, previous);
        previous = {static_cast<float>(x), 100};
    }
    // Previous points reach 150 and 200 (50 apart): two pictures so far.
    EXPECT_EQ(strokes.getPatternCount(), 2);
    // Ending the stroke sets the count back to 0, so the next one measures its spacing afresh.
    strokes.end();
    EXPECT_EQ(strokes.getPatternCount(), 0);
}

TEST_F(StudioStrokesTest, TwoHundredStrokesKeepAtMostNineTexturesAndUndoGoesNewestFirst) {
    for (int k = 0; k < 200; ++k) {
        // Dots stand 3 pixels apart, so the position tells which stroke a pixel belongs to; the
        // last is at 10 + 199 * 3 = 607.
        stroke({static_cast<float>(10 + k * 3), 400});
        // Frames come only now and then, so strokes are merged both before and after they have
        // been drawn.
        if (k % 20 == 0) runFrames(1);
        // The base exists only once something has been merged, so it counts when present: 8 + 1 =
        // 9 at most.
        const size_t textures = strokes.getStrokes().size() + (strokes.getBase() ? 1 : 0);
        ASSERT_LE(textures, 9u) << k;
    }
    runFrames(1);
    ASSERT_EQ(strokes.getStrokes().size(), 8u);
    ASSERT_NE(strokes.getBase(), nullptr);
    // The merged strokes are in the base, the newest eight in their own textures.
    EXPECT_GT(alphaAt(strokes.getBase(), {10, 400}), 0);
    // 200 - 8 = 192 strokes are merged, numbers 0 to 191. The last of them is at 583 and the first
    // one still separate at 586.
    EXPECT_GT(alphaAt(strokes.getBase(), {10 + 191 * 3, 400}), 0);
    EXPECT_EQ(alphaAt(strokes.getBase(), {10 + 192 * 3, 400}), 0);
    EXPECT_GT(alphaAt(strokes.getStrokes().at(7), {10 + 199 * 3, 400}), 0);

    for (int k = 0; k < 8; ++k) EXPECT_TRUE(strokes.undo());
    EXPECT_TRUE(strokes.getStrokes().empty());
    EXPECT_NE(strokes.getBase(), nullptr);
    // The base goes as a whole: one undo removes all 192 merged strokes. After that undo returns
    // false.
    EXPECT_TRUE(strokes.undo());  // only the base was left
    EXPECT_EQ(strokes.getBase(), nullptr);
    EXPECT_FALSE(strokes.undo());
    // Undo must also take the nodes off the layer, not just forget them in its lists.
    size_t strokeNodes = 0;
    for (Node* child : layer->getChildren()) strokeNodes += child->getClassName() == "OverwriteRenderTexture";
    EXPECT_EQ(strokeNodes, 0u);
}

TEST_F(StudioStrokesTest, PeakStrokeMemoryOnTwoScreens) {
    for (const Size window : {Size(750, 1334), Size(1440, 3200)}) {
        // The window size is set before the new layer and strokes are made, as the textures are as
        // large as the window.
        Lib::window_object = window;
        Director::getInstance()->setFrameSize(window);
        Layer* screen = Layer::create();
        layer->addChild(screen);
        StudioStrokes many;
        many.attach(screen, 50);
        size_t peak = 0;
        // Twenty strokes are well over the eight kept apart, so the base is included in the peak.
        for (int k = 0; k < 20; ++k) {
            many.begin({5, 5});
            many.end();
            peak = std::max(peak, many.textureBytes());
        }
        const size_t frame = static_cast<size_t>(window.width) * static_cast<size_t>(window.height) * 4;
        // Nine textures of four bytes a pixel: 750 x 1334 gives 4,002,000 bytes each and
        // 36,018,000 in all.
        EXPECT_EQ(peak, 9 * frame);
        std::printf("stroke textures at %.0f x %.0f: peak %zu bytes (%.1f MiB)\n", window.width, window.height, peak,
                    static_cast<double>(peak) / (1024.0 * 1024.0));
        runFrames(1);
    }
}

}  // namespace
