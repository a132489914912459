#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The drawing side of a stationary level object (ring, bubble, checkpoint, exit, spike and
/// the modifier blocks). The object calls `setup` once with its cell, then hands `toNode` to
/// the level layer, which adopts the container's children.
class BallListenerDrawableNode {
public:
    /// `position` is the object's cell (its top-left corner) in level coordinates, y down.
    virtual void setup(const engine::Vec2& position, BallHandler::Direction direction) = 0;
    /// The container whose children are the visible pieces; it lives as long as the drawable.
    virtual engine::Node* toNode() = 0;

protected:
    ~BallListenerDrawableNode() = default;
};

}  // namespace Tavrino
