#pragma once

#include "engine/core/Geometry.h"

namespace Tavrino {

/// A circle in level coordinates: centre (x, y) and radius r, in blocks.
struct Circle {
    float x = 0;
    float y = 0;
    float r = 0;

    /// True for points inside the circle and on its outline.
    bool contains(engine::Vec2 point) const;
    /// True when the two circles touch or intersect; the distance between the centres is
    /// taken in double precision so that circles that just touch are not lost to rounding.
    bool overlaps(const Circle& other) const;
};

}  // namespace Tavrino
