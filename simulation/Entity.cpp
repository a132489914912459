/*
 * Turns a heading round by arithmetic on its number.
 */
#include "simulation/Entity.h"

namespace Tavrino {

Entity::Direction Entity::opposite(Direction direction) {
    if (direction < TOP || direction > TOP_LEFT) return NONE;
    // Four steps on, wrapped into 1 to 8: LEFT, 7, gives 10 % 8 + 1 = 3, RIGHT.
    return static_cast<Direction>((direction + 3) % 8 + 1);
}

}  // namespace Tavrino
