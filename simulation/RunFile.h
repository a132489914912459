#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Result.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// A won run as a file to keep or to hand on: the replay with the level it was won on and the
/// time it claims, so that anyone with the same pack can watch it and check it.
///
///     # comments and blank lines are ignored
///     run brastelin.standard 5
///     kind unassisted
///     time 1234
///     level 5f1c0d2a9b3e4f60
///     ...the rest of the replay (see Replay)
///
/// `run` names the pack (its internal name, one word) and the level's id in it; `kind` is
/// `unassisted` or `assisted` and must agree with the replay's speed and assists; `time` is
/// the number of fixed steps from the start to the exit, above 0. The three come first, once
/// each, in any order; then the replay, whose `level` line names the level's content hash.
/// Faults name the line as the replay's do.
class RunFile {
public:
    /// Largest run file, in bytes: a replay and its three lines.
    static constexpr std::uint64_t MAX_BYTES = Replay::MAX_BYTES + 256;

    /// The run in `text`; fails naming the line and the fault.
    static engine::Result<RunFile> fromText(const std::string& text);
    /// The replay of a run file, or of a plain replay file.
    static engine::Result<Replay> replayIn(const std::string& text);
    /// Whether `text` is a run file rather than a plain replay: its first line that is not a
    /// comment starts with `run`.
    static bool isRunFile(const std::string& text);
    /// The word a `kind` line gives a run: "assisted" or "unassisted".
    static const char* kindName(bool assisted) { return assisted ? "assisted" : "unassisted"; }

    RunFile() = default;
    /// A run of the level `levelId` of `pack` (one word) that claims to win in `claimedSteps`.
    RunFile(std::string pack, int levelId, int claimedSteps, Replay replay);

    /// The run as `fromText` reads it.
    std::string toText() const;

    const std::string& getPack() const { return pack; }
    int getLevelId() const { return levelId; }
    /// The time the run claims, in fixed steps.
    int getClaimedSteps() const { return claimedSteps; }
    const Replay& getReplay() const { return replay; }
    bool isAssisted() const { return replay.isAssisted(); }

private:
    std::string pack;
    int levelId = 0;
    int claimedSteps = 0;
    Replay replay;
};

}  // namespace Tavrino
