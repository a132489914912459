/*
 * Holds the setters, of which forcing also overwrites opened, so false closes the level.
 */
#include "simulation/LevelInfo.h"

namespace Tavrino {

void LevelInfo::setForceOpened(bool value) {
    forceOpened = value;
    opened = value;
}

void LevelInfo::addOpenId(std::int32_t value) {
    openIds.push_back(value);
}

}  // namespace Tavrino
