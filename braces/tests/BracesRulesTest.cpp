/*
 * Checks the braces rules without opening a braces scene: how a wire trace is judged, when glue
 * counts as wiped, how outline pixels are counted and how the conveyor's teeth wrap. Three tests
 * feed tables of inputs and expected results to static functions; the pixel count draws a real
 * picture and so needs the fixture's renderer.
 */
#include <gtest/gtest.h>

#include "BracesTestSupport.h"
#include "base/RefPtr.h"
#include "braces/GlueCoverage.h"
#include "braces/PopupBandTeethGame.h"
#include "braces/WireTrace.h"
#include "core/scene/Sprite.h"
#include "pieces/OverwriteRenderTexture.h"

using namespace engine;

TEST(WireTraceTest, ForwardPointsAreTakenAndFiftyBackEndsTheTrace) {
    using Step = WireTrace::Step;
    struct Case {
        bool fromLeft;
        float last, x, s;
        Step step;
    };
    // From 100 at s 1, a point at 51 is 49 behind and held, while 50 ends the trace. At s 2 the
    // limit is 100, so from 200 a point at 101 is still held.
    const Case cases[] = {
        {true, 100, 100, 1, Step::Accept},  {true, 100, 140, 1, Step::Accept},  {true, 100, 51, 1, Step::Hold},
        {true, 100, 50, 1, Step::End},      {true, 100, 10, 1, Step::End},      {false, 100, 100, 1, Step::Accept},
        {false, 100, 60, 1, Step::Accept},  {false, 100, 149, 1, Step::Hold},   {false, 100, 150, 1, Step::End},
        {true, 200, 101, 2, Step::Hold},    {true, 200, 100, 2, Step::End},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WireTrace::judge(c.fromLeft, c.last, c.x, c.s), c.step)
            << (c.fromLeft ? "left " : "right ") << c.last << " -> " << c.x << " at s " << c.s;
}

TEST(GlueCoverageTest, GluedAtFivePercentLeftAndWhenThereWasNothingToWipe) {
    struct Case {
        int remaining, baseline;
        bool glued;
    };
    // Of 10000, 500 is exactly five percent and still glued, 501 is not. With a baseline of 0 the
    // remainder does not matter.
    const Case cases[] = {{0, 10000, true}, {500, 10000, true}, {501, 10000, false}, {10000, 10000, false},
                          {0, 0, true},     {7, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GlueCoverage::isGlued(c.remaining, c.baseline), c.glued) << c.remaining << " of " << c.baseline;
}

class GlueCountTest : public BracesTest {};
class BandConveyorTest : public BracesTest {};

TEST_F(GlueCountTest, CountsOutlinePixelsOverTheContentSizeOnly) {
    RefPtr<OverwriteRenderTexture> guide = OverwriteRenderTexture::createNew(40, 20, PixelFormat::RGBA8888);
    ASSERT_TRUE(guide);
    EXPECT_EQ(GlueCoverage::countOutline(guide), 0) << "a guide without outlines";
    EXPECT_TRUE(GlueCoverage::isGlued(GlueCoverage::countOutline(guide), GlueCoverage::countOutline(guide)));

    writePicture("square.png", 10, 10);
    Sprite* square = Sprite::create("square.png");
    square->setAnchorPoint(Vec2::ZERO);
    square->setPosition(0, 0);
    guide->begin();
    square->visit();
    guide->end();
    // The frame lets the drawing made between begin and end reach the texture before it is
    // counted.
    runFrames(1);
    EXPECT_EQ(GlueCoverage::countOutline(guide), 100);
    // Half the width of the 10 by 10 square stays inside, which leaves 5 by 10 pixels.
    guide->setContentSize(Size(5, 20));
    EXPECT_EQ(GlueCoverage::countOutline(guide), 50) << "only the content size is scanned";
    EXPECT_EQ(GlueCoverage::countOutline(nullptr), 0);
}

TEST_F(BandConveyorTest, TeethWrapBehindTheLastOfTheirRow) {
    // W 750: a step of 2.5 px; a 300 px tooth at s 1 is 333 px apart from the next.
    struct Case {
        bool lower;
        float x, expected;
        int row;
    };
    // Lower teeth go left, upper ones right. -147.5 steps to -150 and jumps six pitches of 333 to
    // 1848, while -146 steps to -148.5 and stays; 897.5 steps to 900 and jumps back to -1098.
    const Case cases[] = {
        {true, 400, 397.5f, 6},          {true, -147.5f, -150 + 6 * 333, 6}, {true, -149, -151.5f + 6 * 333, 6},
        {true, -146, -148.5f, 6},        {false, 400, 402.5f, 6},            {false, 897.5f, 900 - 6 * 333, 6},
        {false, 899, 901.5f - 12 * 333, 12},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PopupBandTeethGame::stepTooth(c.x, c.lower, 300, c.row), c.expected)
            << (c.lower ? "lower " : "upper ") << c.x;
}
