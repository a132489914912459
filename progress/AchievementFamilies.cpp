/*
 * Supplies the progress pairs that the inherited `checkProgress` judges. The counter-based
 * families ignore the event's payload and read the stored value afresh each time, so the counter
 * must have taken in the event before `notify` runs. Results of single games take another path:
 * their payload is handed on to the subclass, which decides by itself.
 */
#include "progress/AchievementFamilies.h"

#include <climits>
#include <cmath>

#include "progress/Counters.h"
#include "progress/MakersMark.h"
#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

int total(const char* key) { return UserDataHandler::getInstance().getInt(key, 0, UserDataHandler::SHIFT); }

float record(const char* key) { return UserDataHandler::getInstance().getFloat(key, 0); }

/// The whole part of a stored float as an int. A damaged value counts as nothing when it is not
/// a number or infinite, and as the largest int when it is too large for one.
int wholePart(float value) {
    if (!std::isfinite(value)) return 0;
    // A double holds both int limits exactly, while a float would round `INT_MAX` up to
    // 2147483648.
    const double whole = std::floor(static_cast<double>(value));
    // Both limits are checked before the cast, since converting a value outside int's range is
    // undefined.
    if (whole <= INT_MIN) return INT_MIN;
    if (whole >= INT_MAX) return INT_MAX;
    return static_cast<int>(whole);
}

}  // namespace

void BubbleBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> BubbleBasedAchievement::getProgressInfo() const { return {total(BubbleCounter::KEY), target}; }

void EarnBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> EarnBasedAchievement::getProgressInfo() const { return {total(EarnedCounter::KEY), target}; }

void SpendBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> SpendBasedAchievement::getProgressInfo() const { return {total(SpentCounter::KEY), target}; }

void KeySpendBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> KeySpendBasedAchievement::getProgressInfo() const {
    return {total(KeysSpentCounter::KEY), target};
}

void AchievementForAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> AchievementForAchievement::getProgressInfo() const {
    return {total(AchievementCounter::KEY), target};
}

void RollBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> RollBasedAchievement::getProgressInfo() const {
    // Fractions are dropped, not rounded: 999.9 blocks count as 999, still short of a target of
    // 1000.
    return {wholePart(record(RolledCounter::KEY)), wholePart(target)};
}

void HighBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> HighBasedAchievement::getProgressInfo() const {
    const float high = record(HighCounter::KEY);
    // A speed of 24.9 counts as 24 and misses a threshold of 25. The finite check keeps a damaged,
    // infinite record from passing every threshold.
    const bool reached = std::isfinite(high) && std::floor(high) >= threshold;
    return {reached ? 1 : 0, 1};
}

void StarsCountBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> StarsCountBasedAchievement::getProgressInfo() const {
    return {UserDataHandler::getInstance().getStarsCount(stars), target};
}

void MakersTimeBasedAchievement::notify(void*) { checkProgress(); }

std::pair<int, int> MakersTimeBasedAchievement::getProgressInfo() const { return {MakersMark::beatenCount(), target}; }

void GameResultBasedAchievement::notify(void* payload) {
    // The cast can't check the type, so subscribe these achievements only to events whose payload
    // is a `GameProcessor::State`.
    if (payload) notifyWithGameResult(static_cast<GameProcessor::State*>(payload));
}

}  // namespace Tavrino
