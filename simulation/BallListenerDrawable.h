#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/BallListenerCastableToNode.h"

namespace Tavrino {

/// A stationary level object placed on a cell of the level (rings, the exit, checkpoints,
/// bubbles, spikes and the modifier blocks).
class BallListenerDrawable : public BallListenerCastableToNode {
public:
    /// position: the top-left corner of the object's cell in level coordinates; direction:
    /// which way it faces (NONE for objects without orientation).
    virtual void setup(engine::Vec2 position, BallHandler::Direction direction) = 0;
};

}  // namespace Tavrino
