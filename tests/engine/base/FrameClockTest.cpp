#include "engine/base/FrameClock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameClockTest, ARealTimeClockTakesANewCapAndZeroNeverWaits) {
    struct Case {
        int framesPerSecond;
        float interval;
    };
    const Case cases[] = {{30, 1.0f / 30}, {120, 1.0f / 120}, {60, 1.0f / 60}, {0, 0.0f}};
    FrameClock clock = FrameClock::realTime(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesPerSecond);
        clock.setFramesPerSecond(c.framesPerSecond);
        EXPECT_FLOAT_EQ(clock.getInterval(), c.interval);
    }
}

TEST(FrameClockTest, AFixedClockKeepsItsStepWhateverTheCap) {
    FrameClock clock = FrameClock::fixed(60);
    clock.setFramesPerSecond(0);
    clock.setFramesPerSecond(120);
    EXPECT_FLOAT_EQ(clock.getInterval(), 1.0f / 60);
    EXPECT_FLOAT_EQ(clock.tick(), 1.0f / 60);
}

}  // namespace
}  // namespace engine
