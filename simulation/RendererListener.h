#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BlockData.h"
#include "simulation/BuiltInIds.h"

namespace engine {
class Action;
}

namespace Tavrino {

class BallHandler;
class BallListenerCastableToNode;
class RendererResolver;

/// What draws a running game: it receives the level as the game is populated, follows the
/// ball every step and shows what the rules signal. The game never owns it, so it cannot be
/// deleted through this interface.
class RendererListener {
public:
    /// Signals of `notify`, with what their data points to.
    /// The score changed; data: unsigned int, the new score.
    static constexpr int SCORE_CHANGED = BuiltInIds::SCORE_SIGNAL;
    /// The running timed effect was cancelled; no data.
    static constexpr int EFFECT_CANCELLED = -2;
    /// A timed effect started; data: `Effect`.
    static constexpr int EFFECT_STARTED = -1;
    /// No lives left; data: `GameProcessor::State`, the result.
    static constexpr int GAME_OVER = 0;
    /// A life was lost and play resumes after the renderer calls its resolver; data: int, lives left.
    static constexpr int LIFE_LOST = 1;
    /// A ring was passed; data: int, rings passed so far.
    static constexpr int RING_PASSED = 2;
    /// The ball became big; no data.
    static constexpr int BALL_GREW = 3;
    /// The ball became small; no data.
    static constexpr int BALL_SHRANK = 4;
    /// An extra life; data: int, lives.
    static constexpr int LIFE_GAINED = 9;
    /// The exit was reached; data: `GameProcessor::State`, the result.
    static constexpr int LEVEL_WON = 10;

    /// One non-empty cell, in map order, right after the physics received it.
    virtual void addBlock(const BlockData& block, BlockData::Category category) = 0;
    /// The ball, once per population after every block and object.
    virtual void addBall(BallHandler& ball) = 0;
    /// One level object to draw (not owned), after the blocks.
    virtual void addBallListenerDrawable(BallListenerCastableToNode* object) = 0;
    /// The ball's centre in level coordinates after every fixed step.
    virtual void updateBallPosition(engine::Vec2 position) = 0;
    /// The ball landed; contact is (0, 0), speed the ball's velocity in level coordinates.
    virtual void collisionDetected(engine::Vec2 contact, engine::Vec2 speed) = 0;
    /// Who to call back when the life-lost sequence is over (not owned).
    virtual void setResolver(RendererResolver* resolver) = 0;
    /// Runs a timed action on the renderer itself.
    virtual void runActionOnRenderer(engine::Action* action) = 0;
    /// 1.0 shows eight blocks over the view height; larger values zoom in.
    virtual float getLevelScale() const = 0;
    virtual void setLevelScale(float scale) = 0;
    /// Forgets the level before it is populated again on a restart.
    virtual void reset() = 0;
    /// A signal of the rules (the constants above); other values are ignored. data is not
    /// owned and only valid during the call.
    virtual void notify(int signal, void* data) = 0;

protected:
    ~RendererListener() = default;
};

}  // namespace Tavrino
