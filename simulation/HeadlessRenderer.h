#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "simulation/GameProcessor.h"
#include "simulation/RendererListener.h"

namespace Tavrino {

/// The level layer of a game that nobody watches: it draws nothing and answers the rules as
/// the level layer does, so a level runs from start to end without a screen. The life-lost sequence takes as many frames as the level layer's
/// animation takes time; the result arrives at the end of the frame in which the game ended.
class HeadlessRenderer : public RendererListener {
public:
    /// The level layer's life-lost animation, in seconds.
    static constexpr float LIFE_LOST_TIME = 2.0f;

    /// frameTime: the length of every frame in seconds; trace, when given, receives one line
    /// per simulation step and one per signal.
    HeadlessRenderer(float frameTime, std::ostream* trace);

    void addBlock(const BlockData&, BlockData::Category) override {}
    void addBall(BallHandler& ball) override { this->ball = &ball; }
    void addBallListenerDrawable(BallListenerCastableToNode*) override {}
    void updateBallPosition(engine::Vec2 position) override;
    void collisionDetected(engine::Vec2, engine::Vec2) override {}
    void setResolver(RendererResolver* value) override { resolver = value; }
    void runActionOnRenderer(engine::Action*) override {}
    float getLevelScale() const override { return levelScale; }
    void setLevelScale(float scale) override { levelScale = scale; }
    void reset() override;
    void notify(int signal, void* data) override;

    /// The frame is over: the life-lost sequence moves on by one frame.
    void endFrame();

    /// Simulation steps run so far.
    int getSteps() const { return steps; }
    /// The result once the game has ended (lost or won).
    const std::optional<GameProcessor::State>& getResult() const { return result; }

private:
    std::int64_t framesFor(float seconds) const;

    float frameTime;
    std::ostream* trace;
    BallHandler* ball = nullptr;
    RendererResolver* resolver = nullptr;
    float levelScale = 1;
    int steps = 0;
    /// Frames left until the ball returns after a lost life; none while no life is being lost.
    std::optional<std::int64_t> lifeLostFramesLeft;
    std::optional<GameProcessor::State> result;
};

}  // namespace Tavrino
