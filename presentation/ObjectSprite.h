#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

namespace Tavrino {

/// The pictures of level objects: every piece of a drawable is made here, so they all load
/// the same way.
class ObjectSprite {
public:
    /// A sprite of the image file scaled to `size` blocks, anchored at its centre. A missing
    /// file gives a sprite of that size that draws nothing.
    static engine::Sprite* create(const std::string& image, const engine::Size& size);
};

}  // namespace Tavrino
