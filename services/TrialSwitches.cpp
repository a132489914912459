/*
 * Each switch compares the value in force with `on`, so a value for this run counts too.
 */
#include "services/TrialSwitches.h"

#include "services/Settings.h"

namespace Tavrino {

bool TrialSwitches::isTimerShown() { return Settings::getInstance().getValue(Settings::TRIAL_TIMER) == Settings::ON; }

bool TrialSwitches::isGhostRaced() { return Settings::getInstance().getValue(Settings::TRIAL_GHOST) == Settings::ON; }

}  // namespace Tavrino
