#pragma once

namespace Tavrino {

/// The player's two switches for racing against the clock, kept in the store: whether the
/// game screen shows the timer (off until turned on) and whether a level with a best run is
/// raced against its ghost (on until turned off).
///
/// Stored entries: "trial_timer" and "trial_ghost", int, SHIFT, 1 on and 0 off.
class TrialSwitches {
public:
    static bool isTimerShown();
    static void setTimerShown(bool shown);
    static bool isGhostRaced();
    static void setGhostRaced(bool raced);
};

}  // namespace Tavrino
