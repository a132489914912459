/*
 * Checks the counters that keep lifetime totals and records, calling each one directly without a
 * hub. An event's payload is added to a stored total or compared with a stored record, and the
 * result is flushed at once. Every check of the value in memory through data() can therefore be
 * paired with one of the file through flushedView().
 */
#include "progress/Counters.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "progress/UserDataHandler.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

constexpr int SHIFT = UserDataHandler::SHIFT;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

class CountersTest : public TemporaryUserData {};

TEST_F(CountersTest, AddEachEventToTheirLifetimeTotalAndFlushIt) {
    struct Case {
        const char* key;
        Notifiable& counter;
        std::vector<int> payloads;
        int total;
    };
    BubbleCounter bubbles;
    EarnedCounter earned;
    SpentCounter spent;
    KeysSpentCounter keysSpent;
    AchievementCounter achievements;
    // The bubble and achievement counters add one for each event, whatever the payload. Spending
    // adds the size of a negative amount, so -300, 0 and -1 make 301. The last row goes on from
    // the 3000 that the second one left.
    const Case cases[] = {
        {"d_bubblecounter", bubbles, {0, 0, 0}, 3},
        {"d_earned", earned, {500, 2500}, 3000},
        {"d_spent", spent, {-300, 0, -1}, 301},
        {"d_keys_spent", keysSpent, {-1, -1}, 2},
        {"d_ach", achievements, {0, 0}, 2},
        {"d_earned", earned, {INT_MAX}, INT_MAX},  // saturates instead of wrapping round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int payload : c.payloads) c.counter.notify(&payload);
        EXPECT_EQ(data().getInt(c.key, 0, SHIFT), c.total);
        // The file holds the shifted form of the number, so the expected total is converted in the
        // same way before comparing.
        EXPECT_EQ(flushedView().getIntegerForKey(c.key, 0), UserDataHandler::convertTo(c.total, SHIFT));
    }
}

TEST_F(CountersTest, AddTheDistanceRolled) {
    RolledCounter rolled;
    for (float distance : {10.0f, 10.0f, 3.5f}) rolled.notify(&distance);
    EXPECT_FLOAT_EQ(data().getFloat("d_rolled", 0), 23.5f);
    EXPECT_FLOAT_EQ(flushedView().getFloatForKey("d_rolled", 0), 23.5f);
}

TEST_F(CountersTest, KeepOnlyRecordsThatGrowAndFlushOnlyThen) {
    struct Case {
        const char* key;
        std::function<void(float)> notify;
    };
    SpeedCounter speed;
    HighCounter high;
    const Case cases[] = {
        {"d_speed", [&](float value) { speed.notify(&value); }},
        {"d_high", [&](float value) { high.notify(&value); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.notify(12.0f);
        c.notify(8.0f);
        EXPECT_EQ(data().getFloat(c.key, 0), 12.0f);
        EXPECT_EQ(flushedView().getFloatForKey(c.key, 0), 12.0f);

        // A record equal to the stored one writes nothing and flushes nothing.
        data().setString("unflushed", c.key);
        // The marker reaches the file only when something flushes. Its absence after the equal
        // 12.0 shows that nothing did, and its presence after 12.5 that a new record flushes.
        c.notify(12.0f);
        EXPECT_NE(flushedView().getStringForKey("unflushed", ""), c.key);
        c.notify(12.5f);
        EXPECT_EQ(flushedView().getFloatForKey(c.key, 0), 12.5f);
        EXPECT_EQ(flushedView().getStringForKey("unflushed", ""), c.key);
    }
}

TEST_F(CountersTest, ADamagedFloatTotalStartsAgainAndNonFiniteEventsAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    RolledCounter rolled;
    SpeedCounter speed;
    HighCounter high;
    // A comparison with NaN is false and a sum with it stays NaN, so without a check the damaged
    // value would never be replaced.
    for (const char* key : {"d_rolled", "d_speed", "d_high"}) data().setFloat(key, nan);
    float distance = 10.0f, peak = 6.0f;
    rolled.notify(&distance);
    speed.notify(&peak);
    high.notify(&peak);
    EXPECT_EQ(data().getFloat("d_rolled", 0), 10.0f);
    EXPECT_EQ(data().getFloat("d_speed", 0), 6.0f);
    EXPECT_EQ(data().getFloat("d_high", 0), 6.0f);

    // An infinite record could never be beaten again, and either value would spoil the running
    // distance for good.
    for (float bad : {nan, infinity}) {
        rolled.notify(&bad);
        speed.notify(&bad);
        high.notify(&bad);
    }
    EXPECT_EQ(data().getFloat("d_rolled", 0), 10.0f);
    EXPECT_EQ(data().getFloat("d_speed", 0), 6.0f);
    EXPECT_EQ(data().getFloat("d_high", 0), 6.0f);
}

}  // namespace
}  // namespace Tavrino
