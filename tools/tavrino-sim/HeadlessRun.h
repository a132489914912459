#pragma once

#include <cstdint>
#include <ostream>

#include "engine/core/Geometry.h"
#include "simulation/GameProcessor.h"
#include "simulation/Replay.h"

namespace Tavrino {

class LevelData;

/// One game of a level played from start to end without a window or sound, with the input of
/// a replay, in frames of exactly one simulation step.
class HeadlessRun {
public:
    struct Options {
        /// The run stops after this many simulation steps if the game has not ended.
        int maxSteps = 60 * 60 * 10;
        /// Receives a line per step and per signal when given.
        std::ostream* trace = nullptr;
    };

    struct Result {
        /// The rules' record: the final one when the game ended, else as it stood.
        GameProcessor::State state;
        /// The game was won or lost within the step limit.
        bool finished = false;
        /// Money for this result as a first win of the level (no stored result).
        int reward = 0;
        int steps = 0;
        engine::Vec2 ballPosition;
        engine::Vec2 ballSpeed;
        /// Everything above, hashed: equal runs give equal hashes.
        std::uint64_t stateHash = 0;
    };

    /// Plays the level (its catalogue entry already attached) with the replay's input, or
    /// with no input when replay is null.
    static Result play(LevelData& level, const Replay* replay, const Options& options);
};

}  // namespace Tavrino
