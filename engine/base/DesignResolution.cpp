/*
 * Derives the scale from the two heights: a surface of 1920 by 1080 pixels at design height 540
 * gives 2 pixels per unit and 960 by 540 visible units.
 */
#include "engine/base/DesignResolution.h"

namespace engine {

DesignResolution DesignResolution::fixedHeight(Size surface, float designHeight) {
    DesignResolution result;
    if (surface.width <= 0 || surface.height <= 0 || designHeight <= 0) {
        result.visibleSize = Size(designHeight, designHeight);
        return result;
    }
    result.pixelsPerUnit = surface.height / designHeight;
    result.visibleSize = Size(surface.width / result.pixelsPerUnit, designHeight);
    return result;
}

}  // namespace engine
