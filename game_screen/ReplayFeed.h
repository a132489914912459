#pragma once

#include <cstddef>

#include "engine/scene/Node.h"
#include "simulation/RendererListener.h"
#include "simulation/Replay.h"

namespace Tavrino {

class GameGraphLayer;
class GameInstance;

/// Plays a replay's input into a game drawn on the level layer, step for step as tavrino-sim
/// does: it stands between the game and its renderer to count the simulation steps, and
/// before each step presses and releases what the replay changes for it, whatever the number
/// of steps in a frame. Its frame update must come before the level layer's, so it is
/// scheduled first.
class ReplayFeed : public engine::Node, public RendererListener {
public:
    static ReplayFeed* create(const Replay& replay);
    using engine::Node::init;
    bool init(const Replay& replay);

    /// Puts itself between the game and its renderer (the level layer, which keeps drawing).
    void attach(GameInstance* game);
    /// Back to the first change, for a game started again.
    void rewind();
    int getSteps() const { return steps; }
    /// Whether the replay holds the control (left, right or jump) down at the step the game is
    /// at; nothing is held before the feed is attached.
    bool isHeld(BallHandler::Direction control) const;
    /// Nobody touches the screen in a replay: its pictures show the level, not the buttons.
    static void hideButtonsOf(GameGraphLayer& screen);

    void update(float dt) override;

    void addBlock(const BlockData& block, BlockData::Category category) override;
    void addBall(BallHandler& ball) override;
    void addBallListenerDrawable(BallListenerCastableToNode* object) override;
    void updateBallPosition(engine::Vec2 position) override;
    void collisionDetected(engine::Vec2 contact, engine::Vec2 speed) override;
    void setResolver(RendererResolver* resolver) override;
    void runActionOnRenderer(engine::Action* action) override;
    float getLevelScale() const override;
    void setLevelScale(float scale) override;
    void reset() override;
    void notify(int signal, void* data) override;

private:
    /// Presses and releases what the replay changes up to the step the game is at.
    void applyChangesDue();

    Replay replay;
    GameInstance* game = nullptr;
    RendererListener* renderer = nullptr;
    std::size_t nextChange = 0;
    int steps = 0;
    /// What the changes applied so far hold down, by control.
    bool leftHeld = false;
    bool rightHeld = false;
    bool jumpHeld = false;
};

}  // namespace Tavrino
