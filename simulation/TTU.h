#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "simulation/Circle.h"

namespace Tavrino {

/// Small geometry and number helpers shared by the simulation and the screens; the sizing of
/// interface nodes is in shell/ui/TTUSizing.h.
namespace TTU {

/// True when the axis-aligned rectangle and the circle intersect, touching included.
/// Works in level coordinates or any other: only the rectangle's centre and half-size
/// matter.
bool rectCircleOverlap(const engine::Rect& rect, const Circle& circle);
/// The exponent of v when v is a power of two from 2 to 2^30; 0 for anything else
/// (1, 0, negatives and non-powers).
int intLog2(int v);

}  // namespace TTU

}  // namespace Tavrino
