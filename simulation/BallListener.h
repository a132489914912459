#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace Tavrino {

class BallHandler;
class PhysicsWrapper;
class StateReceiver;

/// A level object that looks at the ball once per simulation step and reports to the rules.
class BallListener {
public:
    virtual ~BallListener() = default;
    /// Once per step, after the rules' update, in the level's object order.
    virtual void notify(BallHandler& ball) = 0;
    /// The part of the level where the object can feel the ball's circle: while the circle
    /// stays outside it, `notify` may be skipped (it must then do nothing but forget a touch
    /// that ended). None, the default, for objects that act every step.
    virtual std::optional<engine::Rect> getReach() const { return std::nullopt; }
    /// A signal from the rules to every object of one kind; most kinds ignore it.
    virtual void emitSignal(int value) { (void)value; }
    /// The rules to report to (not owned); set at every population of the game.
    virtual void setListener(StateReceiver* receiver) = 0;
    /// The physics world (not owned); set at every population, after `setListener`. Solid
    /// objects add their bodies here.
    virtual void setPhysicsWrapper(PhysicsWrapper* physics) = 0;
    /// The object kind the rules look objects up by (2 ring, 8 checkpoint, 9 bubble, 10 exit, …).
    virtual int getId() const = 0;
};

}  // namespace Tavrino
