#pragma once

#include <memory>

#include "simulation/BallListener.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// A level object that can also be drawn: the level layer asks it for its node. The level
/// (`LevelData`) owns every such object.
class BallListenerCastableToNode : public BallListener {
public:
    /// The node that draws the object, autoreleased by whoever made it; the level layer
    /// retains it. Some kinds keep and return the same node until `reset`.
    virtual engine::Node* toNode() = 0;
    /// Back to the state right after construction, for a restart. The physics world is
    /// already gone by then: body handles are dropped, not removed.
    virtual void reset() = 0;
    /// A new object of the same kind from the same set-up data, in its initial state.
    virtual std::unique_ptr<BallListenerCastableToNode> copy() const = 0;
};

}  // namespace Tavrino
