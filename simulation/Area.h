#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallListenerCastableToNode.h"

namespace Tavrino {

/// A level object that covers a rectangle of the level (water).
class Area : public BallListenerCastableToNode {
public:
    /// The area with its flag set.
    void setup(const engine::Rect& area) { setup(area, true); }
    /// area: origin is its top-left corner in level coordinates, size in blocks. What the flag
    /// means is the kind's own.
    virtual void setup(const engine::Rect& area, bool flag) = 0;
};

}  // namespace Tavrino
