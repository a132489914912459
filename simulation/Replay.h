#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "simulation/BallHandler.h"

namespace Tavrino {

/// The player's input for one run of one level, as a text file:
///
///     # comments and blank lines are ignored
///     level 5f1c0d2a9b3e4f60
///     speed 100
///     assists none
///     0 right 1
///     42 jump 1
///     50 jump 0
///
/// The `level` line comes first and names the level's content hash (`LevelHash`). Then, each
/// at most once and before any change, may come the game speed the run was played at, in
/// percent (`speed`, 100 when absent), and the assists it was played with (`assists`, a list
/// of names or `none`, the default). Then one line per change: the number of simulation steps
/// done before the change, the control (`left`, `right` or `jump`) and 1 for pressed or 0 for
/// released. Steps never go back. A UTF-8 byte-order mark at the start of the text is skipped.
class Replay {
public:
    /// The game's own speed, in percent.
    static constexpr int NORMAL_SPEED = 100;
    /// The slowest and the fastest speed a replay may name, in percent.
    static constexpr int MIN_SPEED = 10;
    static constexpr int MAX_SPEED = 400;

    /// Most lines a replay may have, comments and blank ones included: hundreds of times the
    /// longest replay of the base pack (a few hundred lines), and a change on every step of 44
    /// minutes' play at 60 steps a second.
    static constexpr int MAX_LINES = 160000;
    /// Largest replay text, in bytes: MAX_LINES lines with room for comments. Readers refuse a
    /// larger file before reading it.
    static constexpr std::uint64_t MAX_BYTES = 8u << 20;

    struct Change {
        int step = 0;
        BallHandler::Direction control = BallHandler::NONE;
        bool pressed = false;
    };

    /// The replay in `text`; fails naming the line and the fault ("line 3: the step goes back"),
    /// and for a text past the bounds above.
    static engine::Result<Replay> fromText(const std::string& text);

    /// An empty replay: level 0, normal speed, no assists, no changes.
    Replay() = default;
    /// A replay of the level with that content hash. Changes must be in step order; speed in
    /// percent; assists are names without spaces.
    Replay(std::uint64_t levelHash, std::vector<Change> changes, int speedPercent = NORMAL_SPEED,
           std::vector<std::string> assists = {});

    /// The replay as `fromText` reads it, with the speed and the assists always named.
    std::string toText() const;

    std::uint64_t getLevelHash() const { return levelHash; }
    const std::vector<Change>& getChanges() const { return changes; }
    /// The game speed the run was played at, in percent.
    int getSpeedPercent() const { return speedPercent; }
    /// The assists the run was played with, in the order named; empty for none.
    const std::vector<std::string>& getAssists() const { return assists; }
    /// Whether the run had help: any assist, or a speed other than the game's own.
    bool isAssisted() const { return !assists.empty() || speedPercent != NORMAL_SPEED; }

private:
    std::uint64_t levelHash = 0;
    std::vector<Change> changes;
    int speedPercent = NORMAL_SPEED;
    std::vector<std::string> assists;
};

}  // namespace Tavrino
