#pragma once

#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What a ring tells its drawing.
class RingDrawing : public ObjectDrawing {
public:
    /// The ball passed the ring.
    virtual void deactivate() = 0;

protected:
    ~RingDrawing() = default;
};

}  // namespace Tavrino
