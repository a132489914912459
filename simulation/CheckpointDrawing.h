#pragma once

#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What a checkpoint tells its drawing.
class CheckpointDrawing : public ObjectDrawing {
public:
    /// The ball reached the checkpoint.
    virtual void activate() = 0;
    /// The ball was brought back to it after a lost life.
    virtual void deactivate() = 0;

protected:
    ~CheckpointDrawing() = default;
};

}  // namespace Tavrino
