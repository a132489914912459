/*
 * Checks two pure helpers of TTU, an integer base-two logarithm and a test of whether a rectangle
 * and a circle meet, with one table of cases for each. A loop labels each row through
 * SCOPED_TRACE, and since EXPECT_EQ does not stop a test, one run reports all failing rows.
 */
#include "simulation/TTU.h"

#include <gtest/gtest.h>

#include <climits>

namespace Tavrino {
namespace {

TEST(TTU, GivesTheExponentOfPowersOfTwoAndZeroForAnythingElse) {
    struct Case {
        int value;
        int expected;
    };
    // The result 0 is ambiguous: it is the true exponent of 1 and also the answer for zero,
    // negatives and other non-powers. INT_MIN has a single bit set, as a power of two has, yet
    // must give 0.
    const Case cases[] = {
        {2, 1},  {4, 2},   {1024, 10},   {1 << 21, 21}, {1 << 30, 30}, {1, 0},
        {0, 0},  {3, 0},   {6, 0},       {-2, 0},       {-1024, 0},    {INT_MIN, 0},
        {INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TTU::intLog2(c.value), c.expected);
    }
}

TEST(TTU, TellsWhetherARectangleAndACircleMeet) {
    // A 2 × 1 rectangle with its corner at (1, 1): centre (2, 1.5), half-size (1, 0.5).
    const engine::Rect rect(1, 1, 2, 1);
    struct Case {
        const char* name;
        Circle circle;
        bool expected;
    };
    // Touching counts as meeting. From the corner (3, 2) to (3.375, 2.5) is 0.375 by 0.5, a
    // distance of exactly 0.625, and floats hold these values without rounding.
    const Case cases[] = {
        {"centre inside", {2, 1.5f, 0.1f}, true},
        {"touching the right side", {3.5f, 1.5f, 0.5f}, true},
        {"just off the right side", {3.51f, 1.5f, 0.5f}, false},
        {"touching the top from beyond it", {2.5f, 0.0f, 1.0f}, true},
        {"below, beyond the reach of the radius", {2, 3.1f, 1.0f}, false},
        {"near a corner, diagonal distance inside the radius", {3.3f, 2.3f, 0.5f}, true},
        {"near a corner, diagonal distance beyond the radius", {3.4f, 2.4f, 0.5f}, false},
        {"exactly on the corner's reach", {3.375f, 2.5f, 0.625f}, true},
        {"just beyond the corner's reach", {3.375f, 2.51f, 0.625f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TTU::rectCircleOverlap(rect, c.circle), c.expected);
    }
}

}  // namespace
}  // namespace Tavrino
