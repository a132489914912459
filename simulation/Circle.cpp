/*
 * Compares centre distances with radii: squared for points, so no root is needed, and as true
 * distances for two circles.
 */
#include "simulation/Circle.h"

#include <cmath>

namespace Tavrino {

bool Circle::contains(engine::Vec2 point) const {
    float dx = x - point.x;
    float dy = y - point.y;
    return dx * dx + dy * dy <= r * r;
}

bool Circle::overlaps(const Circle& other) const {
    double dx = static_cast<double>(x) - other.x;
    double dy = static_cast<double>(y) - other.y;
    return r + other.r >= std::sqrt(dx * dx + dy * dy);
}

}  // namespace Tavrino
