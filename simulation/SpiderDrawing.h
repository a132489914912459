#pragma once

#include "engine/core/Geometry.h"
#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What a spider tells its drawing.
class SpiderDrawing : public ObjectDrawing {
public:
    /// The spider's top-left corner now, in level coordinates.
    virtual void notify(const engine::Vec2& position) = 0;

protected:
    ~SpiderDrawing() = default;
};

}  // namespace Tavrino
