/*
 * Checks the point and circle tests of Circle at their limits, where a distance equal to the
 * radius, or to the sum of two radii, still counts.
 */
#include "simulation/Circle.h"

#include <gtest/gtest.h>

namespace Tavrino {
namespace {

TEST(Circle, ContainsPointsInsideAndOnTheOutline) {
    const Circle circle{1, 2, 5};
    struct Case {
        engine::Vec2 point;
        bool expected;
    };
    // From the centre (1, 2), the point (4, 6) is 3 across and 4 down, so exactly the radius 5
    // away.
    const Case cases[] = {
        {{1, 2}, true}, {{4, 6}, true}, {{-2, -2}, true}, {{6, 2}, true}, {{6.01f, 2}, false}, {{4, 6.1f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(circle.contains(c.point), c.expected);
    }
}

TEST(Circle, OverlapsCirclesThatTouchOrIntersect) {
    const Circle circle{0, 0, 2};
    struct Case {
        Circle other;
        bool expected;
    };
    const Case cases[] = {
        {{3, 4, 3}, true},      // the centres are 5 apart: touching
        {{3, 4, 2.9f}, false},
        {{0.5f, 0, 0.1f}, true},  // inside
        {{-6, 0, 3.99f}, false},
        {{-6, 0, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.other.x << ", " << c.other.y << ", " << c.other.r << ")");
        EXPECT_EQ(circle.overlaps(c.other), c.expected);
        // Asked the other way round as well, because the answer must not depend on which circle is
        // the larger.
        EXPECT_EQ(c.other.overlaps(circle), c.expected);
    }
}

}  // namespace
}  // namespace Tavrino
