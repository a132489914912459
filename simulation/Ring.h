#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/KeptDrawing.h"
#include "simulation/RingDrawing.h"

namespace Tavrino {

/// A ring the ball must pass through; passing every ring opens the exit. It covers the 2 × 2
/// cells from its position; its plane runs through their middle, upright for TOP and BOTTOM
/// (passed sideways), lying otherwise (passed up or down). Two solid posts frame the opening.
class Ring : public BallListenerDrawable {
public:
    using Drawing = KeptDrawing<RingDrawing>;

    /// A small ring lets only the small ball through; a big one lets the big ball through too.
    enum Size : int { BIG = 0, SMALL = 1 };

    static constexpr int ID = 2;

    Ring(engine::Vec2 position, BallHandler::Direction direction, Size size);
    ~Ring() override;

    void notify(BallHandler& ball) override;
    /// The ball counts the ring passed once its circle holds both markers.
    std::optional<engine::Rect> getReach() const override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    /// Adds the two posts; the ring keeps no handle, they last until the world is reset.
    void setPhysicsWrapper(PhysicsWrapper* physics) override;
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    /// Keeps the current size.
    void setup(engine::Vec2 position, BallHandler::Direction direction) override;
    void setup(engine::Vec2 position, BallHandler::Direction direction, Size size);

    Size getSize() const { return size; }
    bool isPassed() const { return ringPassed; }

    engine::Vec2 getPosition() const { return position; }
    BallHandler::Direction getDirection() const { return direction; }

private:
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    Size size = SMALL;
    /// Two points on either side of the plane; the ball has passed when it covers both.
    engine::Vec2 firstMarker;
    engine::Vec2 secondMarker;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    StateReceiver* listener = nullptr;
    bool ringPassed = false;
};

}  // namespace Tavrino
