#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/Circle.h"

namespace Tavrino {

class BubbleDrawable;

/// A bubble filling one cell; catching it gives an extra life.
class Bubble : public BallListenerDrawable {
public:
    static constexpr int ID = 9;

    Bubble(engine::Vec2 position, BallHandler::Direction direction);
    ~Bubble() override;

    void notify(BallHandler& ball) override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    void setup(engine::Vec2 position, BallHandler::Direction direction) override;

    bool isCaught() const { return caught; }

private:
    /// Centred on the cell, radius half a block.
    Circle circle;
    /// Made on the first `toNode` of a population, released by `reset`.
    engine::RefPtr<BubbleDrawable> drawable;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    StateReceiver* listener = nullptr;
    bool caught = false;
};

}  // namespace Tavrino
