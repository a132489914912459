#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/Entity.h"
#include "simulation/KeptDrawing.h"
#include "simulation/SpiderDrawing.h"

namespace Tavrino {

/// A 2 × 2 creature that walks back and forth inside a rectangle and costs a life on touch.
/// It turns round as soon as its top-left corner steps out of the rectangle.
class Spider : public Entity {
public:
    using Drawing = KeptDrawing<SpiderDrawing>;

    static constexpr int ID = 16;
    /// Distance per simulation step at speed 1, in blocks.
    static constexpr float STEP_PER_SPEED = 0.05f;
    /// How much smaller than the ball the spider's bite reaches: a graze is safe.
    static constexpr float RADIUS_TOLERANCE = 0.03f;

    Spider();
    ~Spider() override;

    void notify(BallHandler& ball) override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    /// Back to where the level placed it, heading as the level said.
    void reset() override;
    /// A spider that was never set up.
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    void setup(engine::Vec2 position, engine::Vec2 first, engine::Vec2 second, Direction direction,
               float speed) override;

    /// The spider's 2 × 2 body; origin at its top-left corner.
    const engine::Rect& getBody() const { return body; }
    Direction getDirection() const { return direction; }
    const engine::Rect& getBounds() const { return bounds; }
    float getStep() const { return step; }

private:
    StateReceiver* listener = nullptr;
    Direction direction = NONE;
    engine::Rect body{0, 0, 2, 2};
    engine::Rect bounds;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    float step = 1;
    engine::Vec2 startPosition;
    Direction startDirection = NONE;
};

}  // namespace Tavrino
