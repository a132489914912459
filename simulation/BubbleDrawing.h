#pragma once

#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What a bubble tells its drawing.
class BubbleDrawing : public ObjectDrawing {
public:
    /// The ball took the bubble.
    virtual void activate() = 0;

protected:
    ~BubbleDrawing() = default;
};

}  // namespace Tavrino
