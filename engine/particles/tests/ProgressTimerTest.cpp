/*
 * Checks the part of a picture that a progress timer shows, as triangles and as rendered pixels.
 * Each test builds a timer over a 40 x 20 white picture with makeTimer(), sets shape and
 * percentage, and compares the result with areas worked out from the full 800. Geometry is read
 * from a RecordingRenderer or straight from getVisibleTriangles(), actions are run over scene
 * frames, and the last test renders off screen and counts pixels.
 */
#include <algorithm>

#include "render/CpuRenderer.h"
#include "ParticlesTestSupport.h"
#include "render/RenderTexture.h"
#include "particles/ProgressTimer.h"
#include "core/actions/ProgressFromTo.h"
#include "core/actions/ProgressTo.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

class ProgressTimerTest : public StageTest {
protected:
    // A 40 x 20 picture.
    ProgressTimer* makeTimer(ProgressTimer::Type type) {
        // Replaced on each call, so texture_ matches only the timer made last. Tests that compare
        // textures do so before making another.
        texture_ = whiteTexture(40, 20);
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture_.get()));
        timer->setType(type);
        return timer;
    }

    static Rect extent(const std::vector<QuadVertex>& v) {
        // Starts inside out, so the first vertex sets all four bounds. An empty list would give a
        // negative size, so callers check that something was drawn first.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const QuadVertex& q : v) {
            x0 = std::min(x0, q.position.x);
            y0 = std::min(y0, q.position.y);
            x1 = std::max(x1, q.position.x);
            y1 = std::max(y1, q.position.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    RefPtr<Texture2D> texture_;
};

}  // namespace

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroToHundred) {
    ProgressTimer* timer = makeTimer(ProgressTimer::Type::BAR);
    EXPECT_EQ(timer->getContentSize(), Size(40, 20));
    // Only the first entry has to name std::pair. The list's element type is deduced from it, and
    // the others can be plain braces.
    for (auto [given, kept] : {std::pair{-5.0f, 0.0f}, {42.5f, 42.5f}, {100.0f, 100.0f}, {150.0f, 100.0f}}) {
        timer->setPercentage(given);
        EXPECT_FLOAT_EQ(timer->getPercentage(), kept) << given;
    }
}

TEST_F(ProgressTimerTest, ProgressActionsDriveItAndStayClamped) {
    ProgressTimer* timer = makeTimer(ProgressTimer::Type::RADIAL);
    scene_->addChild(timer);
    // ProgressTo has no start value of its own and begins from the percentage it finds.
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.4f, 60));
    runFrames(11);  // frames at 0 .. 0.2 s
    // Half of the 0.4 s has passed: 20 + (60 - 20) x 0.5 = 40.
    EXPECT_NEAR(timer->getPercentage(), 40, 1e-3);
    runFrames(20);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);

    // The target of 300 lies beyond the range. The action passes 100 after a fifth of its time,
    // (100 - 50) / 250, and from there on the timer holds it at 100.
    timer->runAction(ProgressFromTo::create(0.2f, 50, 300));
    runFrames(20);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, DrawnPartCoversTheFractionOfThePicture) {
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        Vec2 midpoint;
        Vec2 rate;
        bool reverse;
        float percentage;
        float area;
        Rect extent;
    };
    // The bar at 30 % is 40 x 6 = 240. Angles are measured in the unit square, so 12.5 % is 45
    // degrees and meets the corner although the picture is twice as wide as high: the triangle
    // from the centre covers 1/8 of 800 = 100. Three quarters lack only the top left, so their
    // extent is already the full picture.
    const Case cases[] = {
        {"bar from the bottom", ProgressTimer::Type::BAR, {0, 0}, {0, 1}, false, 30, 240, {0, 0, 40, 6}},
        {"bar from the left", ProgressTimer::Type::BAR, {0, 0}, {1, 0}, false, 25, 200, {0, 0, 10, 20}},
        {"bar from the middle", ProgressTimer::Type::BAR, {0.5f, 0.5f}, {1, 0}, false, 50, 400, {10, 0, 20, 20}},
        {"radial quarter", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 25, 200, {20, 10, 20, 10}},
        {"radial reversed", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, true, 25, 200, {0, 10, 20, 10}},
        {"radial to a corner", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 12.5f, 100, {20, 10, 20, 10}},
        {"radial three quarters", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 75, 600, {0, 0, 40, 20}},
        {"radial full", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 100, 800, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = makeTimer(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        RecordingRenderer renderer;
        // Calls draw() directly, so the positions are in the timer's own space with (0, 0) at the
        // bottom left.
        timer->draw(renderer, AffineTransform::IDENTITY);
        ASSERT_EQ(renderer.calls.size(), 1u);
        EXPECT_EQ(renderer.calls[0].texture, texture_.get());
        const std::vector<QuadVertex>& v = renderer.calls[0].vertices;
        // Area and extent are both needed: the radial quarter and the slice to the corner have the
        // same extent and differ only in area.
        EXPECT_NEAR(triangleArea(v), c.area, 1e-2);
        const Rect box = extent(v);
        EXPECT_NEAR(box.origin.x, c.extent.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.extent.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.extent.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.extent.size.height, 1e-3);
        // Texture coordinates follow the positions (v runs down from the top).
        for (const QuadVertex& q : v) {
            EXPECT_NEAR(q.texCoords.x, q.position.x / 40, 1e-5);
            // At the top edge, y = 20, this gives 0, and at y = 6 it gives 0.7.
            EXPECT_NEAR(q.texCoords.y, 1 - q.position.y / 20, 1e-5);
        }
    }
}

TEST_F(ProgressTimerTest, NothingIsDrawnAtZeroOrWithoutAPicture) {
    ProgressTimer* timer = makeTimer(ProgressTimer::Type::BAR);
    RecordingRenderer renderer;
    // A new timer stands at 0 %, so this draws nothing without a percentage being set.
    timer->draw(renderer, AffineTransform::IDENTITY);
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    empty->setPercentage(50);
    empty->draw(renderer, AffineTransform::IDENTITY);
    // One recorder serves both timers, so this covers the draw at 0 % and the one without a
    // picture.
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(ProgressTimerTest, OpacityAndColourTintTheDrawnPart) {
    ProgressTimer* timer = makeTimer(ProgressTimer::Type::BAR);
    // front() needs at least one vertex, and at 0 % the list is empty. Opacity 0 does not empty
    // it: the triangles are still returned, with alpha 0.
    timer->setPercentage(100);
    timer->setOpacity(0);
    EXPECT_EQ(timer->getVisibleTriangles().front().color.a, 0);
    timer->setOpacity(255);
    timer->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(timer->getVisibleTriangles().front().color, Color4B(10, 20, 30, 255));
}

TEST_F(ProgressTimerTest, RendererFillsTheFractionOfThePixels) {
    CpuRenderer::getInstance()->reset();
    struct Case {
        Vec2 rate;
        float percentage;
        int pixels;
    };
    for (const Case& c : {Case{{0, 1}, 30, 240}, Case{{1, 0}, 25, 200}, Case{{0, 1}, 0, 0}}) {
        ProgressTimer* timer = makeTimer(ProgressTimer::Type::BAR);
        // Puts the timer's bottom-left corner on the target's origin, so the picture covers the 40
        // x 20 target exactly.
        timer->setAnchorPoint(Vec2::ZERO);
        timer->setMidpoint(Vec2::ZERO);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        RenderTexture* target = RenderTexture::create(40, 20);
        target->begin();
        timer->visit();
        target->end();
        // The pixels are read only after the renderer has run, and visit() must come between
        // begin() and end() to go to the target.
        CpuRenderer::getInstance()->render();
        RefPtr<Image> image = target->newImage();
        image->release();
        int covered = 0, outside = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // Image rows count from the top, so 19 - y is the height above the bottom edge,
                // and the lowest 6 rows are y = 14 to 19. The other bar is the leftmost 10
                // columns.
                const bool inBar = c.rate.y > 0 ? 19 - y < 6 : x < 10;
                const bool drawn = image->getPixel(x, y).a != 0;
                covered += drawn;
                // The count alone would accept the right number of pixels in the wrong place. With
                // none outside, it shows that exactly the bar is filled.
                outside += drawn && !inBar;
            }
        EXPECT_EQ(covered, c.pixels) << c.percentage;
        EXPECT_EQ(outside, 0) << c.percentage;
    }
    CpuRenderer::getInstance()->reset();
}
