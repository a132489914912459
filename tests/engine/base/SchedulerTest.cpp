#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr float STEP = 0.1f;
const int owner = 0;
// The scheduler gets just an address to tell targets apart, so the value of the int plays no part.
const void* const TARGET = &owner;

/// The frame numbers (from 1) at which a timer fired over `frames` steps of 0.1 s.
std::vector<int> firingFrames(float interval, unsigned repeat, float delay, int frames) {
    Scheduler scheduler;
    std::vector<int> fired;
    int frame = 0;
    // The lambda reads `frame` by reference, so it records the value the loop has reached when the
    // timer fires.
    scheduler.schedule([&](float) { fired.push_back(frame); }, TARGET, interval, repeat, delay, false, "k");
    for (frame = 1; frame <= frames; ++frame) scheduler.update(STEP);
    return fired;
}

TEST(Scheduler, FiresTimersOnTheirIntervalDelayAndRepeatCount) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // `repeat` counts the calls after the first, so 2 gives three calls: 2, 4, 6. A delay replaces
    // the first interval instead of adding to it: delay 0.1 with interval 0.2 fires on 1, 3, 5. A
    // delay of 0.25 is not reached at 0.2, so it fires on step 3.
    const Case cases[] = {
        {"once after the interval", 0.3f, 0, 0, {3}},
        {"once after a delay", 0, 0, 0.25f, {3}},
        {"every frame for ever", 0, Scheduler::REPEAT_FOREVER, 0, {1, 2, 3, 4, 5, 6}},
        {"twice more after the first", 0.2f, 2, 0, {2, 4, 6}},
        {"delay, then the interval", 0.2f, Scheduler::REPEAT_FOREVER, 0.1f, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firingFrames(c.interval, c.repeat, c.delay, 6), c.frames);
    }
}

TEST(Scheduler, PassesTheTimeSinceThePreviousCall) {
    Scheduler scheduler;
    std::vector<float> received;
    // Steps of 1/8 s add up exactly; the 0.3 s interval overshoots on the third step.
    scheduler.schedule([&](float dt) { received.push_back(dt); }, TARGET, 0.3f, 1, 0, false, "k");
    // The first call comes at 0.375, which leaves 0.075 over. Two more steps make 0.325, enough
    // for the 0.3 interval, so the second call comes on step 5 and is told 0.25. With one repeat,
    // step 6 brings nothing.
    for (int i = 0; i < 6; ++i) scheduler.update(0.125f);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_FLOAT_EQ(received[0], 0.375f);
    EXPECT_FLOAT_EQ(received[1], 0.25f) << "the overshoot brings the second call forward a step";
}

TEST(Scheduler, SchedulingAKeyAgainRestartsItsTime) {
    Scheduler scheduler;
    int calls = 0;
    auto count = [&](float) { ++calls; };
    scheduler.schedule(count, TARGET, 0.3f, 0, 0, false, "effect");
    scheduler.update(STEP);
    scheduler.update(STEP);
    // The timer has gathered 0.2 of its 0.3 s and would fire on the next step. Scheduling the key
    // again sets it back to zero, so it fires three steps from here.
    scheduler.schedule(count, TARGET, 0.3f, 0, 0, false, "effect");
    scheduler.update(STEP);
    scheduler.update(STEP);
    EXPECT_EQ(calls, 0);
    scheduler.update(STEP);
    EXPECT_EQ(calls, 1);
    // A timer that has made its last call is removed, so its key no longer counts as scheduled.
    EXPECT_FALSE(scheduler.isScheduled("effect", TARGET));
}

TEST(Scheduler, KeepsKeysApartPerTarget) {
    Scheduler scheduler;
    // Holds the same value as `owner` on purpose: targets differ by address, not by content.
    const int other = 0;
    int mine = 0, theirs = 0;
    scheduler.schedule([&](float) { ++mine; }, TARGET, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    scheduler.schedule([&](float) { ++theirs; }, &other, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    scheduler.unschedule("k", &other);
    scheduler.update(STEP);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 0);
}

TEST(Scheduler, PausedTargetsNeitherRunNorAge) {
    Scheduler scheduler;
    int calls = 0;
    int updates = 0;
    // Due after two and a half steps of running time.
    scheduler.schedule([&](float) { ++calls; }, TARGET, 0.25f, 0, 0, false, "k");
    scheduler.scheduleUpdate(TARGET, [&](float) { ++updates; }, false);
    scheduler.update(STEP);
    scheduler.pauseTarget(TARGET);
    EXPECT_TRUE(scheduler.isTargetPaused(TARGET));
    for (int i = 0; i < 5; ++i) scheduler.update(STEP);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, 1);
    scheduler.resumeTarget(TARGET);
    scheduler.update(STEP);
    // Two steps of running time: a timer that aged while paused would have fired by now.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, 2);
    scheduler.update(STEP);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, CallbacksMayRescheduleOrDropEntriesWhileItRuns) {
    Scheduler scheduler;
    std::vector<std::string> log;
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            // Replacing itself from inside its own call; the new timer runs from next frame.
            scheduler.schedule([&](float) { log.push_back("a2"); }, TARGET, 0, 0, 0, false, "a");
            scheduler.unschedule("b", TARGET);
        },
        TARGET, 0, 0, 0, false, "a");
    // "b" is due in the first update too, but "a" comes before it and removes it, so it never
    // logs. "a2" has no repeats, so the third update adds nothing.
    scheduler.schedule([&](float) { log.push_back("b"); }, TARGET, 0, Scheduler::REPEAT_FOREVER, 0, false, "b");
    scheduler.update(STEP);
    scheduler.update(STEP);
    scheduler.update(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a2"}));
}

TEST(Scheduler, UnschedulingEverythingOfATargetDuringTheFrameStopsItAtOnce) {
    Scheduler scheduler;
    int later = 0;
    scheduler.scheduleUpdate(TARGET, [&](float) { scheduler.unscheduleAllForTarget(TARGET); }, false);
    // This timer is due in the very first update. The count stays 0 because the per-frame update
    // runs ahead of it and drops it in that same frame.
    scheduler.schedule([&](float) { ++later; }, TARGET, 0, Scheduler::REPEAT_FOREVER, 0, false, "t");
    scheduler.update(STEP);
    scheduler.update(STEP);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine
