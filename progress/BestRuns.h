#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tavrino {

class LevelInfo;

/// The fastest win of each level, one of each kind (played without help, and with assists or
/// at another speed), kept in the player's store with the replay that won it, so that later
/// games can be timed and raced against it.
///
/// Stored entries (LEVELKEY as `UserDataHandler`'s, KIND "plain" or "assisted"):
///   LEVELKEY_best_KIND_steps    int, SHIFT: the time, in fixed steps from the start to the exit
///   LEVELKEY_best_KIND_splits   string: the steps at each checkpoint reached, in order, spaced
///   LEVELKEY_best_KIND_skin     string: the name of the skin the run was won with
///   LEVELKEY_best_KIND_replay   string: the run's replay, as `Replay::toText` writes it
///   LEVELKEY_best_KIND_made     string: when the run was won, in whole seconds since 1970 UTC
/// The five are written and removed together; a level with any of the first four missing or
/// unreadable has no best run of that kind. A run kept before its date was noted has none.
class BestRuns {
public:
    enum class Kind { UNASSISTED, ASSISTED };

    /// One kept run.
    struct Run {
        /// Fixed steps from the start to the exit; above 0.
        int steps = 0;
        /// Steps from the start to each checkpoint reached, in the order reached.
        std::vector<int> checkpointSteps;
        /// The skin the ball wore.
        std::string skin;
        /// The replay, as text.
        std::string replay;
        /// When it was won, in whole seconds since 1970 UTC; none when not noted.
        std::optional<std::int64_t> madeAt;
    };

    /// The level's best run of that kind, if one is kept.
    static std::optional<Run> get(const LevelInfo& level, Kind kind);
    /// Keeps the run as the level's best of its kind when there is none yet or the run is
    /// faster (fewer steps) than the one kept, and then flushes: inside a
    /// `UserDataHandler::Transaction` it becomes durable with everything else of that game's
    /// end, never apart from it. Whether it was kept.
    static bool keepIfFaster(const LevelInfo& level, Kind kind, const Run& run);
    /// Forgets the level's best run of that kind (one whose replay no longer wins), and flushes.
    static void setAside(const LevelInfo& level, Kind kind);
};

}  // namespace Tavrino
