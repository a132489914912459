#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "simulation/GameInstance.h"
#include "simulation/GameProcessor.h"
#include "simulation/HeadlessRenderer.h"
#include "simulation/Replay.h"

namespace Tavrino {

class LevelData;

/// One game of a level played without a window or sound, with the input of a replay, in
/// frames of exactly one simulation step (after the first frame, which runs none): the
/// simulator's game, and the ghost's, frame by frame.
class HeadlessRun {
public:
    struct Options {
        /// The run stops after this many simulation steps if the game has not ended.
        int maxSteps = 60 * 60 * 10;
        /// Receives a line per step and per signal when given.
        std::ostream* trace = nullptr;
        /// A player of its own: called before every step with the running game and the steps
        /// done, after the replay's changes for that step; it may press and release controls,
        /// and ends the run by returning false.
        std::function<bool(GameInstance&, int)> beforeStep;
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

    /// Plays the level (its catalogue entry already attached) with the replay's input and
    /// assists, or with no input and no help when replay is null.
    static Result play(LevelData& level, const Replay* replay, const Options& options);

    /// A game of the level built and ready for its first frame, with the replay's assists. The
    /// replay's speed changes nothing here: every frame is one step. A replay naming an assist
    /// the game does not have plays without help, so whoever reads replays from outside refuses
    /// such a one first (`Assists::fromNames`). The level's objects belong to this game while it runs; the level
    /// and the replay (null: no input) are not copied and must outlive it. trace, when given,
    /// receives a line per step and per signal.
    HeadlessRun(LevelData& level, const Replay* replay, std::ostream* trace = nullptr);
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    /// One frame: the replay's changes due, then `beforeStep` when given (false from it stops
    /// the frame there), the game's update by one step's time and the frame's timers. Does
    /// nothing once the game has ended; false when it did nothing or was stopped.
    bool frame(const std::function<bool(GameInstance&, int)>& beforeStep = {});
    /// The game was won or lost.
    bool hasEnded() const { return renderer.getResult().has_value(); }
    int getSteps() const { return renderer.getSteps(); }
    const GameInstance& getGame() const { return *game; }
    /// The run as it stands.
    Result getResult() const;

private:
    HeadlessRenderer renderer;
    engine::RefPtr<GameInstance> game;
    const Replay* replay;
    std::size_t nextChange = 0;
};

}  // namespace Tavrino
