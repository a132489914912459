/*
 * Turns the (current, target) pair from the virtual getProgressInfo into a fraction and the got
 * flag.
 */
#include "progress/AchievementImpl.h"

namespace Tavrino {

float AchievementImpl::getProgress() const {
    const auto [current, target] = getProgressInfo();
    // A zero target reads as complete, which also avoids dividing by zero.
    return target == 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(target);
}

void AchievementImpl::checkProgress() {
    const auto [current, target] = getProgressInfo();
    if (current >= target) setGot(true);
}

}  // namespace Tavrino
