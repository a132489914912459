#pragma once

#include <optional>

#include "progress/BestRuns.h"

namespace Tavrino {

class LevelInfo;

/// Whether the player has beaten a level's maker's time (`MakersTimes`): won it, played without
/// help at the game's own speed, in no more steps than the maker took. Kept with the level's
/// result, for good: a slower win later does not take it back.
///
/// Stored entries (LEVELKEY as `UserDataHandler`'s):
///   LEVELKEY_makers   int, SHIFT: 1 once the level's maker's time is beaten
///   d_makers          int, SHIFT: how many levels are so marked
class MakersMark {
public:
    /// The history event of a level newly marked, with the number of marked levels (int*).
    static constexpr const char* HISTORY_KEY = "makers";
    static constexpr const char* COUNT_KEY = "d_makers";

    /// Whether a won run of `steps` of that kind beats a maker's time of `makersSteps`: an
    /// unassisted run at or under it; never when the level has no maker's time.
    static bool beats(BestRuns::Kind kind, int steps, std::optional<int> makersSteps);
    /// Whether the level is marked.
    static bool isBeaten(const LevelInfo& level);
    /// How many levels are marked.
    static int beatenCount();
    /// After a win: when the run beats the maker's time (`beats`) and the level is not marked
    /// yet, marks it, counts it, flushes (inside a `UserDataHandler::Transaction`, with the rest
    /// of the game's end) and emits `HISTORY_KEY`. Whether the run beats the maker's time.
    static bool markIfBeaten(const LevelInfo& level, BestRuns::Kind kind, int steps, std::optional<int> makersSteps);
};

}  // namespace Tavrino
