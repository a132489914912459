/*
 * Saves a perk's uses through the holder `getInstance()` gives, overridden or not.
 */
#include "progress/PerkImpl.h"

#include "progress/PerkHolder.h"

namespace Tavrino {

void PerkImpl::update() { PerkHolder::getInstance().updatePerkData(this); }

}  // namespace Tavrino
