#pragma once

#include <utility>

namespace engine {
class Node;
}

namespace Tavrino {

/// For objects that keep no drawing: a new drawable of the given kind set up with the
/// arguments, and its node for the level layer; null when the drawable cannot be made. The
/// drawable is autoreleased, so it lasts only as long as the level layer holds its pieces.
template <typename Drawable, typename... SetupArguments>
engine::Node* freshDrawableNode(SetupArguments&&... arguments) {
    Drawable* drawable = Drawable::create();
    if (!drawable) return nullptr;
    drawable->setup(std::forward<SetupArguments>(arguments)...);
    return drawable->toNode();
}

/// For objects that keep their drawing until `reset`: a new drawable of the given kind set up
/// with the arguments, kept as the object's drawing; empty when it cannot be made.
template <typename Object, typename Drawable, typename... SetupArguments>
typename Object::Drawing keptDrawable(SetupArguments&&... arguments) {
    Drawable* drawable = Drawable::create();
    if (!drawable) return {};
    drawable->setup(std::forward<SetupArguments>(arguments)...);
    return typename Object::Drawing(drawable);
}

}  // namespace Tavrino
