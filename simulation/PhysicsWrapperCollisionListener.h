#pragma once

#include "engine/core/Geometry.h"

namespace Tavrino {

/// A solid level object that wants to know when the ball bumps into its body. Called from
/// inside the physics step, so it must not change the physics world; it records the touch
/// and acts on it in its next `notify`.
class PhysicsWrapperCollisionListener {
public:
    virtual ~PhysicsWrapperCollisionListener() = default;
    /// The ball started touching the body; point in level coordinates.
    virtual void contact(engine::Vec2 point) = 0;
    /// The ball stopped touching the body; the point is usually (0, 0) and carries nothing.
    virtual void endContact(engine::Vec2 point) = 0;
};

}  // namespace Tavrino
