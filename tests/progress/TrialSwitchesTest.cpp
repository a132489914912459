/*
 * Checks that the timer starts hidden and the ghost raced, and that changes to both are still
 * there after a restart.
 */
#include "progress/TrialSwitches.h"

#include <gtest/gtest.h>

#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class TrialSwitchesTest : public TemporaryUserData {};

TEST_F(TrialSwitchesTest, TheTimerIsOffAndTheGhostOnUntilThePlayerSwitchesThemForGood) {
    EXPECT_FALSE(TrialSwitches::isTimerShown());
    EXPECT_TRUE(TrialSwitches::isGhostRaced());
    TrialSwitches::setTimerShown(true);
    // The opposite of the ghost's default, so reading false after the restart proves that it was
    // stored.
    TrialSwitches::setGhostRaced(false);
    restart();
    EXPECT_TRUE(TrialSwitches::isTimerShown());
    EXPECT_FALSE(TrialSwitches::isGhostRaced());
    TrialSwitches::setTimerShown(false);
    EXPECT_FALSE(TrialSwitches::isTimerShown());
}

}  // namespace
}  // namespace Tavrino
