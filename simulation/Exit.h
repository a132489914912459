#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/ExitDrawing.h"
#include "simulation/KeptDrawing.h"
#include "simulation/PhysicsWrapper.h"

namespace Tavrino {

/// The way out of a level: a 2 × 2 gate that stays a wall while rings remain, opens when the
/// rules say none is left, and wins the level when the ball rolls into its centre.
class Exit : public BallListenerDrawable {
public:
    using Drawing = KeptDrawing<ExitDrawing>;

    static constexpr int ID = 10;
    /// How near (in blocks, from the gate's centre) the ball must come for an open gate to
    /// swing open visibly.
    static constexpr float ACTIVATION_DISTANCE = 4;

    Exit(engine::Vec2 position, BallHandler::Direction direction);
    ~Exit() override;

    void notify(BallHandler& ball) override;
    /// The number of rings still to pass; 0 opens the gate.
    void emitSignal(int remainingRings) override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    /// Adds the closed gate as a wall, unless the gate is already open.
    void setPhysicsWrapper(PhysicsWrapper* physics) override;
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    void setup(engine::Vec2 position, BallHandler::Direction direction) override;

    bool isOpened() const { return isOpen; }
    bool isActivated() const { return activated; }
    bool hasExited() const { return exited; }
    /// Rings still to pass as the rules last said; -1 before they said anything.
    int getRemaining() const { return remaining; }

    engine::Vec2 getPosition() const { return position; }
    BallHandler::Direction getDirection() const { return direction; }

private:
    /// The solid gate while closed, just under 2 × 2 so it does not catch on its neighbours.
    engine::Rect bodyRect;
    /// The centre square the ball must touch to leave the level.
    engine::Rect triggerRect;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    StateReceiver* listener = nullptr;
    PhysicsWrapper* physics = nullptr;
    PhysicsWrapper::Body* gate = nullptr;
    int remaining = -1;
    bool isOpen = false;
    bool activated = false;
    bool exited = false;
};

}  // namespace Tavrino
