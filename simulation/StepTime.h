#pragma once

#include <string>

namespace Tavrino {

/// A run's time in fixed simulation steps as the player reads it, the same on the game screen's
/// clock and on the records screen.
class StepTime {
public:
    /// Fixed steps in one second of the game.
    static constexpr int STEPS_PER_SECOND = 60;

    /// Seconds with hundredths ("0.00", "59.98"), and minutes from one minute on ("1:02.50").
    /// The hundredths are cut, never rounded up, so a time is never shown as reached before it
    /// is.
    static std::string text(int steps);
    /// A difference in steps with its sign: "-0.42" ahead (fewer steps), "+1:00.00" behind,
    /// "0.00" even.
    static std::string differenceText(int steps);
};

}  // namespace Tavrino
