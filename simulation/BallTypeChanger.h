#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallListenerDrawable.h"
#include "simulation/PhysicsWrapperCollisionListener.h"

namespace Tavrino {

/// A solid level object that changes the ball when the ball bumps into it. It learns of
/// touches from the physics through its body instead of testing geometry itself, and acts on
/// them in its next `notify`.
class BallTypeChanger : public BallListenerDrawable, public PhysicsWrapperCollisionListener {
public:
    /// A new drawing on every `toNode`; none is kept.
    using Drawing = engine::Node*;

    void setListener(StateReceiver* receiver) override { listener = receiver; }
    /// Adds the object's body with the object as its collision listener (none for an empty
    /// body rectangle). The body is not kept: it lasts until the world is reset.
    void setPhysicsWrapper(PhysicsWrapper* world) override;
    void reset() override { inContact = false; }

    void endContact(engine::Vec2) override { inContact = false; }

    /// Stores the cell and the direction and shapes the body from them.
    void setup(engine::Vec2 position, BallHandler::Direction direction) override;

    /// The solid body in level coordinates, origin at its top-left corner.
    const engine::Rect& getBodyRect() const { return bodyRect; }
    engine::Vec2 getPosition() const { return position; }
    BallHandler::Direction getDirection() const { return direction; }
    bool isInContact() const { return inContact; }

protected:
    /// The body for the cell; a whole cell unless a kind says otherwise.
    virtual engine::Rect bodyRectFor(engine::Vec2 cell, BallHandler::Direction facing) const;
    /// Remembers a touch at the point (level coordinates) for the next `notify`.
    void touchAt(engine::Vec2 point);
    /// Reports the touch once, with its point, when the ball has the size this kind changes;
    /// a ball that already has the other size bumps into the object without effect.
    void reportResize(const BallHandler& ball, BallHandler::Size changeableSize, int eventCode);

    StateReceiver* listener = nullptr;
    PhysicsWrapper* physics = nullptr;
    bool inContact = false;
    engine::Rect bodyRect;
    engine::Vec2 position;
    BallHandler::Direction direction = BallHandler::NONE;
    /// Where the ball last touched the body (resizers); stays (0, 0) for the effect blocks.
    engine::Vec2 contactPoint;
};

}  // namespace Tavrino
