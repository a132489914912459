/*
 * Turns game events into lifetime values in the user data store: totals, a rolled distance and
 * records that only rise. A notify that has something to store reads its payload as the type its
 * event carries, without a check, and passes it with the counter's KEY to a shared helper. The
 * helper updates the store and flushes it at once.
 */
#include "progress/Counters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

int intPayload(void* payload) { return payload ? *static_cast<const int*>(payload) : 0; }

float floatPayload(void* payload) { return payload ? *static_cast<const float*>(payload) : 0.0f; }

/// Lifetime totals saturate instead of wrapping round to a negative number.
void addToTotal(const char* key, std::int64_t delta) {
    UserDataHandler& data = UserDataHandler::getInstance();
    // The sum is done in 64 bits, so 2147483647 + 1 cannot overflow and is clamped back to
    // 2147483647 below.
    const std::int64_t total = data.getInt(key, 0, UserDataHandler::SHIFT) + delta;
    data.setInt(key, static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX)), UserDataHandler::SHIFT);
    data.flush();
}

/// A damaged stored float (NaN or infinite) would swallow every later event; it counts as 0.
float storedFloat(const char* key) {
    const float value = UserDataHandler::getInstance().getFloat(key, 0);
    return std::isfinite(value) ? value : 0.0f;
}

void addToDistance(const char* key, float delta) {
    // A single NaN or infinite step would spoil the stored distance, so it is dropped.
    if (!std::isfinite(delta)) return;
    UserDataHandler& data = UserDataHandler::getInstance();
    data.setFloat(key, storedFloat(key) + delta);
    data.flush();
}

void raiseRecord(const char* key, float value) {
    if (!std::isfinite(value)) return;
    UserDataHandler& data = UserDataHandler::getInstance();
    // An equal or lower value writes nothing, and since a missing record reads as 0, a negative
    // one is never stored.
    if (value > storedFloat(key)) {
        data.setFloat(key, value);
        data.flush();
    }
}

}  // namespace

void BubbleCounter::notify(void*) { addToTotal(KEY, 1); }

void EarnedCounter::notify(void* payload) { addToTotal(KEY, intPayload(payload)); }

// A payload of -300 raises the total by 300. Widening comes before the negation because -INT_MIN
// does not fit in an int.
void SpentCounter::notify(void* payload) { addToTotal(KEY, -std::int64_t{intPayload(payload)}); }

void KeysSpentCounter::notify(void* payload) { addToTotal(KEY, -std::int64_t{intPayload(payload)}); }

void AchievementCounter::notify(void*) { addToTotal(KEY, 1); }

void RolledCounter::notify(void* payload) { addToDistance(KEY, floatPayload(payload)); }

void SpeedCounter::notify(void* payload) { raiseRecord(KEY, floatPayload(payload)); }

void HighCounter::notify(void* payload) { raiseRecord(KEY, floatPayload(payload)); }

void GameResultCounter::notify(void*) {}

}  // namespace Tavrino
