/*
 * Checks that the trial timer and ghost switches follow the game's shared Settings model. The
 * switches are static and take no model, so the tests change Settings::getInstance() itself, by
 * stored values in one test and run values in the other, and ask the switches again after each
 * change.
 */
#include "services/TrialSwitches.h"

#include <gtest/gtest.h>

#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class TrialSwitchesTest : public TemporaryUserData {
protected:
    // Run values sit in the shared model, which outlives the fixture, so they would hide the
    // stored values of a later test if they stayed.
    void TearDown() override {
        Settings::getInstance().clearRunValues();
        TemporaryUserData::TearDown();
    }
    static void store(const char* name, const char* value) {
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(name), value).ok());
    }
};

TEST_F(TrialSwitchesTest, TheTimerIsOffAndTheGhostOnUntilThePlayerSwitchesThemForGood) {
    EXPECT_FALSE(TrialSwitches::isTimerShown());
    EXPECT_TRUE(TrialSwitches::isGhostRaced());
    store(Settings::TRIAL_TIMER, Settings::ON);
    store(Settings::TRIAL_GHOST, Settings::OFF);
    restart();
    EXPECT_TRUE(TrialSwitches::isTimerShown());
    EXPECT_FALSE(TrialSwitches::isGhostRaced());
    // There is no restart after this change, so the switch must read the setting anew at each
    // call.
    store(Settings::TRIAL_TIMER, Settings::OFF);
    EXPECT_FALSE(TrialSwitches::isTimerShown());
}

TEST_F(TrialSwitchesTest, FollowsTheCommandLinesValuesForTheRunOverTheStoredOnes) {
    // Both values are the opposite of the defaults, so each check can tell a run value from its
    // absence, both here and after the clearing.
    for (const char* assignment : {"game.timer=on", "game.ghost=off"}) {
        auto parsed = Settings::parseAssignment(assignment);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        ASSERT_TRUE(Settings::getInstance().setForRun(*parsed->first, parsed->second).ok());
    }
    EXPECT_TRUE(TrialSwitches::isTimerShown());
    EXPECT_FALSE(TrialSwitches::isGhostRaced());
    Settings::getInstance().clearRunValues();
    EXPECT_FALSE(TrialSwitches::isTimerShown());
    EXPECT_TRUE(TrialSwitches::isGhostRaced());
}

}  // namespace
}  // namespace Tavrino
