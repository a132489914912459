/*
 * Samples each easing curve at five points and compares it with known values: exactly at 0 and 1,
 * and within a millionth at the quarters between.
 */
#include "engine/action/EaseFunctions.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Exact ends matter because an eased action takes its final value from the curve at 1. Some
// formulas miss their ends: 2 to the power 10(t - 1) gives about 0.001 at t = 0, so such a curve
// has to treat the end as a case of its own.
TEST(EaseFunctions, MatchHandComputedValuesAndEndExactly) {
    struct Case {
        const char* name;
        // One signature for all rows; curves that take a rate or a period are wrapped in a lambda
        // that fixes it or leaves the default.
        std::function<float(float)> curve;
        float quarter, half, threeQuarters;
    };
    // Worked by hand from the published formulas; back and elastic leave [0, 1] on purpose.
    const Case cases[] = {
        {"power in, rate 3", [](float t) { return ease::powerIn(t, 3); }, 0.015625f, 0.125f, 0.421875f},
        {"power out, rate 3", [](float t) { return ease::powerOut(t, 3); }, 0.578125f, 0.875f, 0.984375f},
        {"power in-out, rate 3", [](float t) { return ease::powerInOut(t, 3); }, 0.0625f, 0.5f, 0.9375f},
        {"power in, rate 2", [](float t) { return ease::powerIn(t, 2); }, 0.0625f, 0.25f, 0.5625f},
        {"sine in", ease::sineIn, 0.0761205f, 0.2928932f, 0.6173166f},
        {"sine out", ease::sineOut, 0.3826834f, 0.7071068f, 0.9238795f},
        {"sine in-out", ease::sineInOut, 0.1464466f, 0.5f, 0.8535534f},
        {"exponential in", ease::exponentialIn, 0.0055243f, 0.03125f, 0.1767767f},
        {"exponential out", ease::exponentialOut, 0.8232233f, 0.96875f, 0.9944757f},
        {"exponential in-out", ease::exponentialInOut, 0.015625f, 0.5f, 0.984375f},
        {"back in", ease::backIn, -0.0641366f, -0.0876975f, 0.1825903f},
        {"back out", ease::backOut, 0.8174097f, 1.0876975f, 1.0641366f},
        {"back in-out", ease::backInOut, -0.0996818f, 0.5f, 1.0996818f},
        {"elastic in", [](float t) { return ease::elasticIn(t); }, -0.0055243f, -0.015625f, 0.0883883f},
        {"elastic out", [](float t) { return ease::elasticOut(t); }, 0.9116117f, 1.015625f, 1.0055243f},
        {"elastic in-out", [](float t) { return ease::elasticInOut(t); }, -0.0078125f, 0.5f, 1.0078125f},
        {"elastic out, period 0.5", [](float t) { return ease::elasticOut(t, 0.5f); }, 1.1767767f, 0.96875f,
         1.0055243f},
        {"bounce in", ease::bounceIn, 0.02734375f, 0.234375f, 0.52734375f},
        {"bounce out", ease::bounceOut, 0.47265625f, 0.765625f, 0.97265625f},
        {"bounce in-out", ease::bounceInOut, 0.1171875f, 0.5f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve(0), 0.0f);
        // An out curve mirrors its in curve, which helps when adding a row: power in at rate 3
        // gives 0.421875 at 0.75, so power out gives 1 - 0.421875 = 0.578125 at 0.25.
        EXPECT_NEAR(c.curve(0.25f), c.quarter, 1e-6f);
        EXPECT_NEAR(c.curve(0.5f), c.half, 1e-6f);
        EXPECT_NEAR(c.curve(0.75f), c.threeQuarters, 1e-6f);
        EXPECT_EQ(c.curve(1), 1.0f);
    }
}

}  // namespace
}  // namespace engine
