/*
 * Formats step counts with whole-number division, which cuts the hundredths: 3750 steps give 6250
 * hundredths, shown as "1:02.50".
 */
#include "simulation/StepTime.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Tavrino {

std::string StepTime::text(int steps) {
    const long hundredths = static_cast<long>(std::abs(steps)) * 100 / STEPS_PER_SECOND;
    const long seconds = hundredths / 100;
    if (seconds < 60) return fmt::format("{}.{:02}", seconds, hundredths % 100);
    return fmt::format("{}:{:02}.{:02}", seconds / 60, seconds % 60, hundredths % 100);
}

std::string StepTime::differenceText(int steps) {
    if (steps == 0) return text(0);
    // The sign is added here because text formats the absolute value.
    return (steps < 0 ? "-" : "+") + text(steps);
}

}  // namespace Tavrino
