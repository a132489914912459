#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A screen-sized container: as large as the visible area, positioned by its bottom-left
/// corner, scaled and rotated about its centre unless its anchor is moved.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
