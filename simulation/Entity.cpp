/*
 * Maps headings to unit vectors and turns them round, the latter by arithmetic that relies on the
 * enum numbering the headings clockwise from 1 to 8.
 */
#include "simulation/Entity.h"

namespace Tavrino {

namespace {

constexpr float DIAGONAL = 0.70710677f;

}  // namespace

engine::Vec2 Entity::unitVector(Direction direction) {
    switch (direction) {
        case TOP: return {0, -1};
        case TOP_RIGHT: return {DIAGONAL, -DIAGONAL};
        case RIGHT: return {1, 0};
        case BOTTOM_RIGHT: return {DIAGONAL, DIAGONAL};
        case BOTTOM: return {0, 1};
        case BOTTOM_LEFT: return {-DIAGONAL, DIAGONAL};
        case LEFT: return {-1, 0};
        case TOP_LEFT: return {-DIAGONAL, -DIAGONAL};
        case NONE: break;
    }
    return {0, 0};
}

Entity::Direction Entity::opposite(Direction direction) {
    if (direction < TOP || direction > TOP_LEFT) return NONE;
    // Half a turn is four places on the ring: TOP_RIGHT, 2, gives 5 % 8 + 1 = 6, BOTTOM_LEFT;
    // LEFT, 7, gives 10 % 8 + 1 = 3, RIGHT.
    return static_cast<Direction>((direction + 3) % 8 + 1);
}

}  // namespace Tavrino
