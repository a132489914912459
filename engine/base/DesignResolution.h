#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// How design units map onto the drawing surface under the fixed-height policy: the visible
/// height is always the design height, the visible width follows the surface's aspect ratio,
/// and the visible area starts at the origin.
struct DesignResolution {
    Size visibleSize;            ///< design units
    Vec2 visibleOrigin;          ///< design units
    float pixelsPerUnit = 1;     ///< device pixels per design unit

    /// `surface` in device pixels; a surface without area keeps a 1:1 view of the design.
    static DesignResolution fixedHeight(Size surface, float designHeight);
};

}  // namespace engine
