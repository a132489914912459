#include "services/GameHelp.h"

#include <gtest/gtest.h>

#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class GameHelpTest : public TemporaryUserData {
protected:
    void TearDown() override {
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
    for (const char* assignment : {"game.speed=60", "game.assists=more-lives,safe-hits"}) {
        auto parsed = Settings::parseAssignment(assignment);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        ASSERT_TRUE(Settings::getInstance().setForRun(*parsed->first, parsed->second).ok());
    }
    EXPECT_EQ(GameHelp::getSpeedPercent(), 60);
    EXPECT_EQ(GameHelp::getAssists(), (Assists{.moreLives = true, .safeHits = true}));
}

}  // namespace
}  // namespace Tavrino
