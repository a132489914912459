/*
 * Keeps a lasting mark in the user data store for each level won within the maker's steps, with a
 * running count beside it, and emits a history event when a level is newly marked.
 */
#include "progress/MakersMark.h"

#include "progress/HistoryListener.h"
#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

UserDataHandler& data() { return UserDataHandler::getInstance(); }

std::string keyOf(const LevelInfo& level) {
    return UserDataHandler::defaultFormat(UserDataHandler::formatLevelData(level), "makers");
}

}  // namespace

// A tie is enough: against a maker's time of 500 steps, 500 beats it and 501 does not.
bool MakersMark::beats(BestRuns::Kind kind, int steps, std::optional<int> makersSteps) {
    return kind == BestRuns::Kind::UNASSISTED && makersSteps && steps > 0 && steps <= *makersSteps;
}

bool MakersMark::isBeaten(const LevelInfo& level) { return data().getInt(keyOf(level), 0, UserDataHandler::SHIFT) == 1; }

int MakersMark::beatenCount() { return data().getInt(COUNT_KEY, 0, UserDataHandler::SHIFT); }

bool MakersMark::markIfBeaten(const LevelInfo& level, BestRuns::Kind kind, int steps, std::optional<int> makersSteps) {
    if (!beats(kind, steps, makersSteps)) return false;
    // Leaving here keeps a repeated win from raising the count or emitting the event again.
    if (isBeaten(level)) return true;
    data().setInt(keyOf(level), 1, UserDataHandler::SHIFT);
    int count = beatenCount() + 1;
    data().setInt(COUNT_KEY, count, UserDataHandler::SHIFT);
    data().flush();
    HistoryListener::getInstance().notify(HISTORY_KEY, &count);
    return true;
}

}  // namespace Tavrino
