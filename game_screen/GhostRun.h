#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "progress/BestRuns.h"
#include "simulation/BallHandler.h"
#include "simulation/HeadlessRun.h"
#include "simulation/LevelData.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// A best run raced beside the player's game: its replay played through a game of its own,
/// without a window or sound, stepped in lock-step with the player's, so that it goes exactly
/// where the run went, step for step, and is checked again every time it is raced. It shares
/// nothing with the player's game.
class GhostRun {
public:
    /// Where the run stands.
    enum class Standing {
        /// On its way.
        RACING,
        /// Won at the step its record says.
        FINISHED,
        /// Its replay no longer plays as recorded: lost, won at another step, or past its time.
        FAILED,
    };

    /// The ghost of the run on a level of its own (a fresh copy of the player's level, which it
    /// owns from now on); fails with one line when the replay does not read or was recorded
    /// for another level (the level changed since: its hash differs).
    static engine::Result<std::unique_ptr<GhostRun>> create(const BestRuns::Run& run, LevelData& level);

    /// Plays the run on until it has done `steps` steps, or it ends. Steps never go back.
    void followTo(int steps);
    /// From the start again, with the player's game.
    void restart();

    Standing getStanding() const { return standing; }
    int getSteps() const { return game->getSteps(); }
    /// The ghost ball's centre in level coordinates (y down).
    engine::Vec2 getBallPosition() const { return game->getGame().getBall().getPosition(); }
    BallHandler::Size getBallSize() const { return game->getGame().getBall().getSize(); }

private:
    GhostRun(Replay replay, int recordedSteps, LevelData& level);

    Replay replay;
    int recordedSteps;
    engine::RefPtr<LevelData> level;
    std::unique_ptr<HeadlessRun> game;
    Standing standing = Standing::RACING;
};

}  // namespace Tavrino
