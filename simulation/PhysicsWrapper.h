#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/BlockData.h"

namespace Tavrino {

class PhysicsWrapperCollisionListener;

/// The physics world of one game: solid blocks and objects, and the ball moving under
/// gravity and the player's input. Everything crossing this interface is in level
/// coordinates (y down from the level's top-left corner), in blocks and seconds.
class PhysicsWrapper {
public:
    /// A body made by `addStaticRectangle`; callers keep it only to hand it to `removeBody`.
    class Body;

    virtual ~PhysicsWrapper() = default;

    /// One simulation step of dt seconds: moves the ball and writes its place and speed into
    /// the ball record.
    virtual void update(float dt) = 0;
    /// Level width and height in cells; also encloses the level in walls.
    virtual void setWorldSize(engine::Size size) = 0;
    /// One non-empty cell of the grid, shaped by what surrounds it.
    virtual void addBlock(const BlockData& block, BlockData::Category category) = 0;
    /// A solid box; the ball's touches are reported to listener (not owned; may be null).
    virtual Body* addStaticRectangle(const engine::Rect& rect, PhysicsWrapperCollisionListener* listener) = 0;
    /// Destroys a body from `addStaticRectangle`; null is ignored.
    virtual void removeBody(Body* body) = 0;
    /// Makes the ball's body from the ball record, which the physics keeps (not owned) and
    /// writes to from then on.
    virtual void addBall(BallHandler& ball) = 0;
    virtual engine::Vec2 getBallPosition() const = 0;
    /// Brings the ball's body in line with the record: rebuilt (size changed, or put back at a
    /// checkpoint) when recreate is true, else just moved; the gravity multiplier is applied
    /// in both cases.
    virtual void updateBallData(bool recreate) = 0;
    /// Adds v (units per second) to the ball's velocity once, at the end of the next step.
    virtual void applyForceToBall(engine::Vec2 v) = 0;
    /// Sets the ball's velocity at once; the next step replaces the horizontal part again.
    virtual void setBallSpeed(engine::Vec2 v) = 0;
    /// Kept for callers that register for position reports; the game has none.
    virtual void addPositionListener(void* listener) = 0;
    /// An input (LEFT, RIGHT or TOP of BallHandler::Direction) was pressed.
    virtual void fireBallDirectionEvent(BallHandler::Direction direction) = 0;
    /// An input was released; releasing one that is not held changes nothing.
    virtual void freezeBallDirectionEvent(BallHandler::Direction direction) = 0;
    /// Destroys every body and starts an empty world.
    virtual void reset() = 0;
    /// Creates the empty world; true on success.
    virtual bool init() = 0;
};

}  // namespace Tavrino
