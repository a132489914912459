#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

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

/// A kept drawing: the reference that keeps the drawable alive and the interface the object
/// talks to. Empty when there is no drawing (none made yet, or no maker registered).
template <typename Drawing>
class KeptDrawing {
public:
    KeptDrawing() = default;
    /// Keeps a drawable that is both a reference-counted node and the kind's drawing.
    template <typename Drawable>
    explicit KeptDrawing(Drawable* drawable) : owner(drawable), drawing(drawable) {}

    explicit operator bool() const { return drawing != nullptr; }
    Drawing* operator->() const { return drawing; }
    void reset() {
        owner.reset();
        drawing = nullptr;
    }

private:
    engine::RefPtr<engine::Ref> owner;
    Drawing* drawing = nullptr;
};

/// The maker of one kind's drawings, registered by presentation at start. `Object::Drawing` is
/// `engine::Node*` for kinds that make a new drawing on every `toNode` and a `KeptDrawing` for
/// kinds that keep theirs. Without a maker an object has no drawing (a null node): that is how
/// the headless simulator and the simulation's own tests run.
template <typename Object>
class ObjectDrawings {
public:
    using Drawing = typename Object::Drawing;
    using Maker = std::function<Drawing(const Object&)>;

    static void setMaker(Maker made) { maker() = std::move(made); }
    static Drawing make(const Object& object) { return maker() ? maker()(object) : Drawing{}; }

private:
    static Maker& maker() {
        static Maker registered;
        return registered;
    }
};

/// `toNode` of an object that keeps its drawing: the kept drawing's node, making the drawing
/// first when there is none; null when none can be made.
template <typename Object>
engine::Node* keptDrawingNode(const Object& object, typename Object::Drawing& kept) {
    if (!kept) kept = ObjectDrawings<Object>::make(object);
    return kept ? kept->toNode() : nullptr;
}

}  // namespace Tavrino
