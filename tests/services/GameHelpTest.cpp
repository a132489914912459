/*
 * Checks that the game speed and the assists follow the settings, with values given for the run
 * winning over stored ones, and that a replay's help is either taken for the run or refused as a
 * whole. Both tests write through the shared Settings instance and read back through GameHelp.
 * That instance outlives a test, so its run values have to be cleared in between.
 */
#include "services/GameHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/Settings.h"
#include "simulation/Replay.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class GameHelpTest : public TemporaryUserData {
protected:
    void TearDown() override {
        // Run values left in the shared instance would decide the speed and assists that the next
        // test sees.
        Settings::getInstance().clearRunValues();
        TemporaryUserData::TearDown();
    }
};

TEST_F(GameHelpTest, FollowsTheSettingsForTheRunAndThenTheStoredOnes) {
    EXPECT_EQ(GameHelp::getSpeedPercent(), 100);
    EXPECT_EQ(GameHelp::getAssists(), Assists());
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::ASSISTS), "safe-hits").ok());
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::GAME_SPEED), "80").ok());
    restart();
    EXPECT_EQ(GameHelp::getSpeedPercent(), 80);
    EXPECT_EQ(GameHelp::getAssists(), Assists{.safeHits = true});
    // The stored values stay in place here, so reading 60 while 80 is stored shows that the run
    // value takes precedence.
    for (const char* assignment : {"game.speed=60", "game.assists=more-lives,safe-hits"}) {
        auto parsed = Settings::parseAssignment(assignment);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        ASSERT_TRUE(Settings::getInstance().setForRun(*parsed->first, parsed->second).ok());
    }
    EXPECT_EQ(GameHelp::getSpeedPercent(), 60);
    EXPECT_EQ(GameHelp::getAssists(), (Assists{.moreLives = true, .safeHits = true}));
}

TEST_F(GameHelpTest, TakesAReplaysHelpForTheRunOrRefusesItChangingNothing) {
    struct Case {
        const char* name;
        int speed;
        std::vector<std::string> assists;
        const char* fault;  ///< null when taken
    };
    const Case cases[] = {
        {"slowed and helped", 60, {"safe-hits", "more-lives"}, nullptr},
        {"plain", 100, {}, nullptr},
        {"a speed the setting has not got", 75, {}, "played at 75 % speed; the game's speed must be 50 to 100 in steps of 10"},
        {"faster than the game", 200, {}, "played at 200 % speed"},
        {"an assist the game has not got", 100, {"wide-ledges"}, "played with an assist the game does not have: unknown assist 'wide-ledges'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::getInstance().clearRunValues();
        // Each row starts from 90, which no row asks for and which is not the default 100, so a
        // refused replay that changed or reset the speed would show.
        ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::GAME_SPEED), "90").ok());
        const engine::Result<> taken = GameHelp::setForRun(Replay(0x1u, {}, c.speed, c.assists));
        ASSERT_EQ(taken.ok(), c.fault == nullptr) << taken.error();
        if (c.fault) {
            // rfind from position 0 matches only at the start, so a row may give just the opening
            // of the message, as the 200 % row does.
            EXPECT_EQ(taken.error().rfind(c.fault, 0), 0u) << taken.error();
            EXPECT_EQ(GameHelp::getSpeedPercent(), 90) << "nothing changed";
            EXPECT_EQ(GameHelp::getAssists(), Assists());
            continue;
        }
        EXPECT_EQ(GameHelp::getSpeedPercent(), c.speed);
        EXPECT_EQ(GameHelp::getAssists(), Assists::fromNames(c.assists).value());
    }
}

}  // namespace
}  // namespace Tavrino
