#pragma once

namespace Tavrino {

/// The player's two switches for racing against the clock, as the settings have them
/// (`Settings::TRIAL_TIMER`, `Settings::TRIAL_GHOST`): whether the game screen shows the timer
/// (off until turned on) and whether a level with a best run is raced against its ghost (on
/// until turned off). Read at each call, so a level started after a change follows it.
class TrialSwitches {
public:
    static bool isTimerShown();
    static bool isGhostRaced();
};

}  // namespace Tavrino
