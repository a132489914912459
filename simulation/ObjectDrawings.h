#pragma once

#include <functional>
#include <utility>

namespace engine {
class Node;
}

namespace Tavrino {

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
