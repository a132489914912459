/*
 * Checks how step counts become readable times, at 60 steps a second.
 */
#include "simulation/StepTime.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

TEST(StepTime, ShowsStepsAsSecondsWithHundredthsCutNotRounded) {
    struct Case {
        int steps;
        const char* time;
    };
    // 59 steps are 0.983 seconds and show as 0.98; 754 are 12.567 and show as 12.56. Minutes
    // appear from 3600 steps on and run past 59 without turning into hours.
    const Case cases[] = {
        {0, "0.00"},       {1, "0.01"},        {2, "0.03"},        {59, "0.98"},      {60, "1.00"},
        {61, "1.01"},      {754, "12.56"},     {3599, "59.98"},    {3600, "1:00.00"}, {3750, "1:02.50"},
        {36000, "10:00.00"}, {216000, "60:00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(StepTime::text(c.steps), c.time);
    }
}

TEST(StepTime, SignsADifferenceSoThatAheadAndBehindReadWithoutColour) {
    struct Case {
        int steps;
        const char* difference;
    };
    // Cutting goes towards zero on both sides: 25 steps are 0.4167 seconds, shown as 0.41 with
    // either sign.
    const Case cases[] = {{-25, "-0.41"}, {25, "+0.41"}, {0, "0.00"}, {-3600, "-1:00.00"}, {4000, "+1:06.66"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(StepTime::differenceText(c.steps), c.difference);
    }
}

}  // namespace
}  // namespace Tavrino
