#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "simulation/BallListenerDrawable.h"

namespace Tavrino {

class CheckpointDrawable;

/// A flag on one cell: reaching it scores and makes it the place the ball comes back to after
/// a lost life. Only the latest one reached looks current.
class Checkpoint : public BallListenerDrawable {
public:
    static constexpr int ID = 8;

    Checkpoint(engine::Vec2 position, BallHandler::Direction direction);
    ~Checkpoint() override;

    void notify(BallHandler& ball) override;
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

private:
    /// The checkpoint's cell, origin at its top-left corner.
    engine::Rect area;
    /// Made on the first `toNode` of a population, released by `reset`.
    engine::RefPtr<CheckpointDrawable> drawable;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    StateReceiver* listener = nullptr;
    bool reached = false;
};

}  // namespace Tavrino
