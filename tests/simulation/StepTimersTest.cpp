/*
 * Checks timers that count simulation steps: schedule() registers a callback under a key, and each
 * advance() moves time on by one step. Rescheduling a key or calling clear() must drop the pending
 * call.
 */
#include "simulation/StepTimers.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/GameInstance.h"

namespace Tavrino {
namespace {

constexpr float STEP = GameInstance::DELTA;

TEST(StepTimers, RunTimersAfterTheirTimeInSteps) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> steps;
    };
    // The repeat count is of further calls, so 2 gives three. The delay comes on top of the first
    // interval: 0.5 and 1 second make 90 steps.
    const Case cases[] = {
        {"once, after ten seconds", 10.0f, 0, 0, {600}},
        {"three times, half a second apart", 0.5f, 2, 0, {30, 60, 90}},
        {"once, after a delay", 1.0f, 0, 0.5f, {90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepTimers timers(STEP);
        std::vector<int> calls;
        int step = 0;
        // Captures the step by reference, so each call notes the step in which it ran.
        timers.schedule([&](float) { calls.push_back(step); }, "t", c.interval, c.repeat, c.delay);
        for (step = 1; step <= 700; ++step) timers.advance();
        EXPECT_EQ(calls, c.steps);
    }
}

TEST(StepTimers, ASecondTimerUnderTheSameKeyReplacesTheFirst) {
    StepTimers timers(STEP);
    std::vector<int> calls;
    timers.schedule([&](float) { calls.push_back(1); }, "s", 1.0f, 0, 0);
    for (int step = 0; step < 30; ++step) timers.advance();
    timers.schedule([&](float) { calls.push_back(2); }, "s", 1.0f, 0, 0);
    // The first timer would have run 30 steps into this loop, and the second needs one step more
    // than it gives.
    for (int step = 0; step < 59; ++step) timers.advance();
    EXPECT_TRUE(calls.empty());
    timers.advance();
    EXPECT_EQ(calls, std::vector<int>{2});
    // Long enough for either timer to show itself again.
    for (int step = 0; step < 120; ++step) timers.advance();
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(StepTimers, ForgetPendingTimersOnClear) {
    StepTimers timers(STEP);
    int calls = 0;
    timers.schedule([&](float) { ++calls; }, "t", 1.0f, 0, 0);
    timers.clear();
    for (int step = 0; step < 120; ++step) timers.advance();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Tavrino
