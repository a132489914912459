/*
 * Holds stateless helpers for an overlap test and an exact base-two logarithm.
 */
#include "simulation/TTU.h"

#include <cmath>

namespace Tavrino {

bool TTU::rectCircleOverlap(const engine::Rect& rect, const Circle& circle) {
    float w = rect.size.width / 2;
    float h = rect.size.height / 2;
    float dx = std::fabs(circle.x - rect.getMidX());
    float dy = std::fabs(circle.y - rect.getMidY());
    if (dx > circle.r + w || dy > circle.r + h) return false;
    if (dx <= w || dy <= h) return true;
    // Near a corner the box test is too generous: gaps of 0.4 and 0.4 give 0.32, above 0.25 for
    // radius 0.5, so no overlap.
    float cornerX = dx - w;
    float cornerY = dy - h;
    return cornerX * cornerX + cornerY * cornerY <= circle.r * circle.r;
}

int TTU::intLog2(int v) {
    if (v < 2 || (v & (v - 1)) != 0) return 0;
    int exponent = 0;
    while (v > 1) {
        v >>= 1;
        ++exponent;
    }
    return exponent;
}

}  // namespace Tavrino
