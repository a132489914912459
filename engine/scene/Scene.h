#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The root of what the director shows: a layer as large as the visible area, with no parent.
class Scene : public Layer {
public:
    static Scene* create();
};

}  // namespace engine
