/*
 * Holds the two longer transform operations, the box around a mapped rectangle and the inverse.
 */
#include "engine/core/Geometry.h"

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Starts from a corner, not zero, so the box does not stretch to the origin.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::inverse() const {
    float determinant = a * d - b * c;
    if (determinant == 0.0f || !std::isfinite(determinant)) return identity();
    float k = 1.0f / determinant;
    // With scale 2 and tx 10, this gives scale 0.5 and tx -5.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
