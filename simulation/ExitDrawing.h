#pragma once

#include "simulation/ObjectDrawing.h"

namespace Tavrino {

/// What the exit tells its drawing.
class ExitDrawing : public ObjectDrawing {
public:
    /// The rings still to pass.
    virtual void setRemaining(int remaining) = 0;
    /// The exit opened.
    virtual void activate() = 0;

protected:
    ~ExitDrawing() = default;
};

}  // namespace Tavrino
