/*
 * Checks the arithmetic that fits a 750x1334 frame to a screen and turns window points back into
 * frame pixels, with the screen sizes passed in as plain numbers.
 */
#include "WindowFit.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WindowFit, ScalesDownToTheScreenButNeverUp) {
    struct Case { int usableW, usableH; float scale; int w, h; };
    // The smaller ratio wins and sizes are rounded: 1040 / 1334 makes the width 584.7, so 585, and
    // 500 / 750 makes the height 889.3, so 889.
    const Case cases[] = {
        {1920, 1400, 1.0f, 750, 1334},  // fits: 1:1
        {1920, 1040, 1040.0f / 1334, 585, 1040},
        {500, 2000, 500.0f / 750, 500, 889},
        {0, 0, 1.0f, 750, 1334},  // the screen is unknown
    };
    for (const Case& c : cases) {
        WindowFit fit(750, 1334, c.usableW, c.usableH);
        EXPECT_FLOAT_EQ(fit.scale(), c.scale) << c.usableH;
        EXPECT_EQ(fit.windowWidth(), c.w) << c.usableH;
        EXPECT_EQ(fit.windowHeight(), c.h) << c.usableH;
    }
}

// Window pixels count from the top left; the frame's from the bottom left.
TEST(WindowFit, WindowPointsMapToFramePixels) {
    WindowFit oneToOne(750, 1334, 2000, 2000);
    EXPECT_EQ(oneToOne.toFrame(0, 0), Vec2(0, 1334));
    EXPECT_EQ(oneToOne.toFrame(375, 1334), Vec2(375, 0));
    WindowFit half(750, 1334, 375, 667);
    EXPECT_EQ(half.toFrame(100, 667), Vec2(200, 0));
    EXPECT_EQ(half.toFrame(0, 0), Vec2(0, 1334));
    EXPECT_TRUE(half.inside(374, 666));
    EXPECT_FALSE(half.inside(375, 10));
    EXPECT_FALSE(half.inside(-1, 10));
}
