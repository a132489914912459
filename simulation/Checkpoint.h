#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/CheckpointDrawing.h"
#include "simulation/KeptDrawing.h"

namespace Tavrino {

/// A flag on one cell: reaching it scores and makes it the place the ball comes back to after
/// a lost life. Only the latest one reached looks current.
class Checkpoint : public BallListenerDrawable {
public:
    using Drawing = KeptDrawing<CheckpointDrawing>;

    static constexpr int ID = 8;

    Checkpoint(engine::Vec2 position, BallHandler::Direction direction);
    ~Checkpoint() override;

    void notify(BallHandler& ball) override;
    std::optional<engine::Rect> getReach() const override { return area; }
    /// 1: some checkpoint was just reached; one reached before stops looking current.
    void emitSignal(int value) override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    void setup(engine::Vec2 position, BallHandler::Direction direction) override;

    bool isReached() const { return reached; }

    engine::Vec2 getPosition() const { return position; }
    BallHandler::Direction getDirection() const { return direction; }

private:
    /// The checkpoint's cell, origin at its top-left corner.
    engine::Rect area;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    StateReceiver* listener = nullptr;
    bool reached = false;
};

}  // namespace Tavrino
