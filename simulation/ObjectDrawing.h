#pragma once

namespace engine {
class Node;
}

namespace Tavrino {

/// The drawing a level object keeps until `reset`, as the object sees it: the node the level
/// layer adopts, and (in each kind's own interface) what the object tells it as the game runs.
/// Presentation's drawables implement these interfaces; the simulation never draws.
class ObjectDrawing {
public:
    /// The container whose children are the visible pieces; it lives as long as the drawing.
    virtual engine::Node* toNode() = 0;

protected:
    ~ObjectDrawing() = default;
};

}  // namespace Tavrino
