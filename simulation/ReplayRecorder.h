#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/BallHandler.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// The player's input of one game as it reaches the simulation, each change with the number of
/// steps done before it: played back from the same start, it drives the game the same way.
class ReplayRecorder {
public:
    /// A control pressed or released after `step` steps. Steps never go back. Only left, right
    /// and jump are input; a change that repeats the one before it changes nothing and is left
    /// out (a key held down repeats).
    void record(int step, BallHandler::Direction control, bool pressed);
    /// Forgets every change: the game starts again.
    void clear() { changes.clear(); }
    const std::vector<Replay::Change>& getChanges() const { return changes; }
    /// The game so far as a replay of the level with that content hash, played at that speed
    /// (percent) with those assists.
    Replay toReplay(std::uint64_t levelHash, int speedPercent = Replay::NORMAL_SPEED,
                    std::vector<std::string> assists = {}) const;

private:
    std::vector<Replay::Change> changes;
};

}  // namespace Tavrino
