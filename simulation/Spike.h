#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"

namespace Tavrino {

/// A fixed sharp strip that costs a life on touch; one touch costs one life however long it
/// lasts. A small spike is a strip through the middle of its cell; a big one (a cactus)
/// covers its cell and the next one in its direction.
class Spike : public BallListenerDrawable {
public:
    using Drawing = engine::Node*;

    enum Size : int { SMALL = 0, BIG = 1 };

    static constexpr int ID = 1;

    Spike(engine::Vec2 position, BallHandler::Direction direction, Size size);

    void notify(BallHandler& ball) override;
    std::optional<engine::Rect> getReach() const override { return hitRect; }
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return ID; }
    /// A new drawing on every call; the spike keeps none.
    engine::Node* toNode() override;
    void reset() override { touching = false; }
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    /// A small spike.
    void setup(engine::Vec2 position, BallHandler::Direction direction) override;
    void setup(engine::Vec2 position, BallHandler::Direction direction, Size size);

    /// Where the ball gets hurt, in level coordinates (origin at the top-left corner). Empty
    /// at the level's origin for a spike without one of the four directions, which never hurts.
    const engine::Rect& getHitRect() const { return hitRect; }
    /// The point the drawing is placed from: the cell for a small spike, the hit rectangle's
    /// origin for a big one.
    engine::Vec2 getDrawPosition() const { return drawPosition; }
    Size getSize() const { return size; }
    BallHandler::Direction getDirection() const { return direction; }

private:
    engine::Rect hitRect;
    engine::Vec2 position;
    engine::Vec2 drawPosition;
    BallHandler::Direction direction = BallHandler::NONE;
    Size size = SMALL;
    StateReceiver* listener = nullptr;
    bool touching = false;
};

}  // namespace Tavrino
