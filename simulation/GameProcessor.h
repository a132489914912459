#pragma once

#include "simulation/StateReceiver.h"

namespace Tavrino {

/// The rules of a running game: they hear the level objects' events, keep the score, lives
/// and effects, and say how a game went.
class GameProcessor : public StateReceiver {
public:
    /// Whether the simulation steps.
    enum GameState : int {
        /// The simulation steps.
        RUNNING = 0,
        /// Stopped: before the first population, or after a lost life until the rules resume.
        WAITING = 2,
        /// The level is won or no lives are left; the simulation stays stopped.
        FINISHED = 3,
    };

    /// The result of a game, as the result screens and the progress store see it.
    struct State {
        bool passed = false;
        int lives = 0;
        /// Rings passed.
        int rings = 0;
        /// Checkpoints reached.
        int checkpoints = 0;
        /// Seconds played; the rules leave it at 0, the progress store keeps it.
        float time = 0;
        int score = 0;
        /// 0 to 3.
        int stars = 0;
        /// Horizontal distance travelled, in blocks, not yet reported to the history.
        double distance = 0;
    };

    /// Once per fixed step of dt seconds, after the physics.
    virtual void update(float dt) = 0;
    virtual int getLives() const = 0;
    /// How many rings the level has.
    virtual int getTotalRingNum() const = 0;
    /// The money a result earns over the best previous one; current null means this game's
    /// own result.
    virtual int getReward(const State& previous, const State* current) const = 0;
    /// A made-up won result with the given number of stars (none when stars is 0).
    virtual State getForceState(int stars) const = 0;
    /// Distance not yet reported to the history, in blocks.
    virtual float getDistance() const = 0;
    /// The start of a game: spawn, lives and score as the level begins.
    virtual void reset() = 0;
    /// The distance not yet reported, in blocks, which is then cleared: each stretch the ball
    /// rolled is handed out once, however often a game ends (continues, forced wins).
    virtual float takeDistance() = 0;
    /// A lost game goes on (a second chance): the game has `lives` again, the ball returns to
    /// its last checkpoint and the game runs. Does nothing unless the game was lost.
    virtual void continueWithLives(int lives) = 0;
};

}  // namespace Tavrino
