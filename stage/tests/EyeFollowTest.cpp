#include "stage/EyeFollow.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

namespace {

struct Look {
    Vec2 touch;
    Vec2 expected;
};

TEST(EyeFollowTest, JumpsOntoTheCircleTowardTheTouchAndStepsStraightUpOrDownByTheVerticalRange) {
    const Vec2 rest(100, 200);
    const float r = 20, rv = 2.5f;
    const Look cases[] = {
        {{100, 500}, {100, 202.5f}},  // straight above: rv, not r
        {{100, 10}, {100, 197.5f}},   // straight below
        {{100, 200}, {100, 202.5f}},  // on the rest point counts as above
        {{130, 240}, {112, 216}},     // 3-4-5 direction
        {{-900, 200}, {80, 200}},     // far left stays on the circle
        {{100.5f, 200}, {120, 200}},  // barely right of it: full range
    };
    for (const Look& look : cases) {
        const Vec2 at = EyeFollow::lookAt(rest, look.touch, r, rv);
        EXPECT_NEAR(at.x, look.expected.x, 1e-3) << look.touch.x << "," << look.touch.y;
        EXPECT_NEAR(at.y, look.expected.y, 1e-3) << look.touch.x << "," << look.touch.y;
    }
}

}  // namespace
