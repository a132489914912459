#pragma once

#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What water tells its drawing.
class WaterDrawing : public ObjectDrawing {
public:
    /// One step of the running game: the waves move on.
    virtual void update() = 0;

protected:
    ~WaterDrawing() = default;
};

}  // namespace Tavrino
