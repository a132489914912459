#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/BubbleDrawing.h"
#include "simulation/Circle.h"
#include "simulation/KeptDrawing.h"

namespace Tavrino {

/// A bubble filling one cell; catching it gives an extra life.
class Bubble : public BallListenerDrawable {
public:
    using Drawing = KeptDrawing<BubbleDrawing>;

    static constexpr int ID = 9;

    Bubble(engine::Vec2 position, BallHandler::Direction direction);
    ~Bubble() override;

    void notify(BallHandler& ball) override;
    std::optional<engine::Rect> getReach() const override { return engine::Rect{circle.x - circle.r, circle.y - circle.r, 2 * circle.r, 2 * circle.r}; }
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    void setup(engine::Vec2 position, BallHandler::Direction direction) override;

    bool isCaught() const { return caught; }

    engine::Vec2 getPosition() const { return position; }
    BallHandler::Direction getDirection() const { return direction; }

private:
    /// Centred on the cell, radius half a block.
    Circle circle;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    StateReceiver* listener = nullptr;
    bool caught = false;
};

}  // namespace Tavrino
