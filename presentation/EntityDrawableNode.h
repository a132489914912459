#pragma once

#include "engine/core/Geometry.h"
#include "simulation/Entity.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The drawing side of a moving level object (the spider). The object calls `setup` once with
/// its start, then reports where it is on every step through the concrete drawable.
class EntityDrawableNode {
public:
    /// `position` is the object's start in level coordinates, y down.
    virtual void setup(const engine::Vec2& position, Entity::Direction direction) = 0;
    /// The container whose children are the visible pieces; it lives as long as the drawable.
    virtual engine::Node* toNode() = 0;

protected:
    ~EntityDrawableNode() = default;
};

}  // namespace Tavrino
