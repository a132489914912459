#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The drawing side of a level area (water).
class AreaDrawableNode {
public:
    /// `area` is in level coordinates: its origin is the area's top-left corner (y down) and
    /// its size is in blocks.
    virtual void setup(const engine::Rect& area) = 0;
    /// The container whose children are the visible pieces; it lives as long as the drawable.
    virtual engine::Node* toNode() = 0;

protected:
    ~AreaDrawableNode() = default;
};

}  // namespace Tavrino
