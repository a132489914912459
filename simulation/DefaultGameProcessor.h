#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/GameProcessor.h"
#include "simulation/RendererResolver.h"

namespace Tavrino {

class GameInstance;
class HistorySink;
class LevelData;
class PhysicsWrapper;
class RendererListener;
class Scheduler;

/// The game's rules: rings score and open the exit, hits cost lives, bubbles give them,
/// inflaters and deflaters change the ball's size, levitation, speed and helium last
/// `DEFAULT_EFFECT_TIME` seconds each, and the exit turns the score into stars. The game's
/// assists bend two of them: more lives at the start, and hits that cost none. It stops and
/// resumes the game, tells the renderer what to show and reports to the event history.
class DefaultGameProcessor : public GameProcessor, public RendererResolver {
public:
    static constexpr int POINTS_FOR_RING = 1000;
    /// Per checkpoint reached.
    static constexpr int POINTS_FOR_CP = 500;
    /// Per life left at the exit.
    static constexpr int POINTS_FOR_LIFE = 1000;
    /// For reaching the exit at all.
    static constexpr int POINTS_FOR_EXIT = 500;
    static constexpr int START_LIVES = 1;
    /// With the more-lives assist a game starts with this many times `START_LIVES`.
    static constexpr int MORE_LIVES_FACTOR = 2;
    /// Money for the first, second and third star.
    static constexpr std::array<int, 3> STAR_REWARDS = {500, 1000, 1500};
    /// Money for a win that earns no new star.
    static constexpr int COMPLETION_REWARD = 250;

    /// The least score for each number of stars.
    struct StarScores {
        int threeStarScore = 0;
        int twoStarScore = 0;
        int oneStarScore = 0;
    };

    /// Takes the physics and the renderer from the game, registers with the renderer as its
    /// resolver and starts a game. None of the references is owned; the scheduler may be null
    /// only in a game that never starts a timed effect.
    DefaultGameProcessor(GameInstance& game, LevelData& level, BallHandler& ball, Scheduler* scheduler);

    void stateChanged(int code, int a, int b, void* data) override;
    void update(float dt) override;
    int getLives() const override { return state.lives; }
    int getTotalRingNum() const override;
    int getReward(const State& previous, const State* current) const override;
    State getForceState(int stars) const override;
    float getDistance() const override { return static_cast<float>(state.distance); }
    void reset() override;
    float takeDistance() override;
    void continueWithLives(int lives) override;

    /// The life-lost sequence is over: the ball is back at its last checkpoint with the size
    /// it had there, and the game runs again.
    void resolve(int value) override;

    /// Tells every level object of kind objectId the value, in the level's order.
    void emitSignal(int objectId, int value);
    /// The end actions of the three timed effects; each restores only its own property.
    void lev(float dt);
    void spd(float dt);
    void hlm(float dt);
    /// Stars for the score so far: 1 to 3.
    int getStarsForScore() const;
    StarScores getScoreForStars() const;

    /// The record of the game so far.
    const State& getState() const { return state; }

    /// Where the history events go; the connected sink unless a test gives its own.
    void setHistoryListener(HistorySink& hub) { history = &hub; }

private:
    /// The three timed effects, in the order of their event codes.
    enum EffectKind { LEVITATION_EFFECT, SPEED_EFFECT, HELIUM_EFFECT, EFFECT_KINDS };

    /// A timed effect while it runs. Each effect keeps its own slot, so that two running at
    /// once end independently; the generation tells a timer that was cancelled or replaced
    /// from the one still due.
    struct RunningEffect {
        bool running = false;
        unsigned generation = 0;
    };

    void loseLife();
    void startEffect(EffectKind kind);
    void endEffect(EffectKind kind);
    /// Ends every running effect at once and makes their pending timers do nothing; true when
    /// any was running.
    bool cancelEffects();
    int countObjects(int objectId) const;
    void notifyScore();

    State state;
    LevelData& levelData;
    BallHandler& ball;
    PhysicsWrapper& physics;
    Scheduler* scheduler;
    RendererListener& rendererListener;
    GameInstance& gameInstance;
    HistorySink* history;
    std::array<RunningEffect, EFFECT_KINDS> effects;
    engine::Vec2 checkpointPosition;
    BallHandler::Size checkpointSize = BallHandler::SMALL;
    engine::Vec2 lastPosition;
    float peakSpeed = 0;
    bool movedByRules = false;
    unsigned bubblesCaught = 0;
};

}  // namespace Tavrino
