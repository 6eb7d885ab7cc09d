/*
 * Checks rectangle edges and the order in which affine transforms combine, using numbers that can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/AffineTransform.h"
#include "base/Rect.h"

using namespace engine;

TEST(Rect, EdgesAreInside) {
    // Origin and size, so it spans x 10..40 and y 20..60; the cases sit on those edges or just
    // past them.
    Rect r(10, 20, 30, 40);
    struct Case { Vec2 p; bool inside; };
    for (const Case& c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 40}, true},
                          Case{{9.99f, 30}, false}, Case{{40.01f, 30}, false}, Case{{20, 60.01f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));   // touching corner
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 20, 5, 5)));
    // The union also covers the gap between the two rectangles.
    EXPECT_TRUE(r.unionWithRect(Rect(0, 0, 1, 1)) == Rect(0, 0, 40, 60));
}

TEST(AffineTransform, ComposesInvertsAndBoundsRects) {
    AffineTransform t = AffineTransform::scaling(2, 3).then(AffineTransform::rotation(float(M_PI / 2)))
                            .then(AffineTransform::translation(100, 0));
    Vec2 p = t.apply(Vec2(1, 1));  // scale -> (2,3), rotate 90 -> (-3,2), move -> (97,2)
    // The float value of pi/2 is not exact, hence the tolerance.
    EXPECT_NEAR(p.x, 97, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    // The unit square scales to 2 by 3, rotates to x -3..0 and y 0..2, then moves to x 97..100.
    Rect box = t.apply(Rect(0, 0, 1, 1));
    EXPECT_NEAR(box.getMinX(), 97, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 100, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 2, 1e-4);
}
