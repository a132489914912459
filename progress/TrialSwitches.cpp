/*
 * Keeps two switches as integers in the player's store, with each default applied on reading, so
 * nothing is written until one is set.
 */
#include "progress/TrialSwitches.h"

#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

constexpr const char* TIMER_KEY = "trial_timer";
constexpr const char* GHOST_KEY = "trial_ghost";

bool isOn(const char* key, bool byDefault) {
    return UserDataHandler::getInstance().getInt(key, byDefault ? 1 : 0, UserDataHandler::SHIFT) != 0;
}

void store(const char* key, bool on) {
    UserDataHandler::getInstance().setInt(key, on ? 1 : 0, UserDataHandler::SHIFT);
    // Flushed with each change, so that a switch just set does not wait for some later write.
    UserDataHandler::getInstance().flush();
}

}  // namespace

bool TrialSwitches::isTimerShown() { return isOn(TIMER_KEY, false); }
void TrialSwitches::setTimerShown(bool shown) { store(TIMER_KEY, shown); }
bool TrialSwitches::isGhostRaced() { return isOn(GHOST_KEY, true); }
void TrialSwitches::setGhostRaced(bool raced) { store(GHOST_KEY, raced); }

}  // namespace Tavrino
