#pragma once

#include <utility>

#include "engine/core/RefPtr.h"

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

/// For objects that keep their drawing until `reset`: the kept drawable's node, making and
/// setting up the drawable first when there is none; null when it cannot be made.
template <typename Drawable, typename... SetupArguments>
engine::Node* keptDrawableNode(engine::RefPtr<Drawable>& kept, SetupArguments&&... arguments) {
    if (!kept) {
        kept = Drawable::create();
        if (!kept) return nullptr;
        kept->setup(std::forward<SetupArguments>(arguments)...);
    }
    return kept->toNode();
}

}  // namespace Tavrino
