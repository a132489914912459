/*
 * Plays one win through the real counters, achievements, money and level storage, then restarts
 * and checks what was kept. The content has to be registered before the win is announced, since
 * the listeners do the counting. After the restart the pack is read anew, so its levels carry
 * nothing over from the first half and the answers must come from stored data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "progress/Achievement.h"
#include "progress/ContentRegistration.h"
#include "progress/HistoryListener.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/UserDataHandler.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/services/FixtureAssetRoot.h"

namespace Tavrino {
namespace {

/// A first win on a level of a pack read from its files, with the game's counters and
/// achievements listening, and the next start of the game.
class LevelProgressJourneyTest : public TemporaryUserData {
protected:
    Loc::FixtureAssetRoot fixtures_;
};

TEST_F(LevelProgressJourneyTest, AFirstThreeStarWinOpensTheNextLevelsCountsAndSurvivesARestart) {
    registerContent();
    // Stands in for the game's own hand-off: it stores the achievement and then announces "ach",
    // the event behind the count in "d_ach" checked below.
    hub.setAchievementHandOff([this](Achievement& achievement) {
        UserDataHandler::getInstance().updateAchievementData(achievement);
        hub.notify("ach");
    });
    UserDataHandler& data = UserDataHandler::getInstance();
    engine::RefPtr<PackInfo> pack = JSONPackInfoParser().fromFile("packs/tiny")->pack;
    LevelInfo& first = *pack->getLevel(1);

    GameProcessor::State result;
    result.passed = true;
    result.score = 4200;
    result.stars = 3;
    // Zero checkpoints together with `passed` is what earns NoCheckpointAchievement, the one
    // achievement expected after the restart.
    result.checkpoints = 0;
    hub.notify("gamestate", &result);
    data.setLevelProgressState(first, result);
    data.addMoney(1200);

    // A win without a checkpoint pays 1000 on top of the level's 1200.
    EXPECT_EQ(data.getMoneyAmount(), 500 + 1000 + 1200);
    // Which levels open is set by the pack, not by counting on from the one won: level 1 opens 5
    // and 3 but leaves 2 shut.
    EXPECT_TRUE(pack->getLevel(5)->getOpened());
    EXPECT_TRUE(pack->getLevel(3)->getOpened());
    EXPECT_FALSE(pack->getLevel(2)->getOpened());

    restart();
    engine::RefPtr<PackInfo> reread = JSONPackInfoParser().fromFile("packs/tiny")->pack;
    GameProcessor::State stored;
    EXPECT_TRUE(data.isLevelOpened(*reread->getLevel(5), nullptr));
    data.isLevelOpened(*reread->getLevel(1), &stored);
    EXPECT_TRUE(stored.passed);
    EXPECT_EQ(stored.score, 4200);
    EXPECT_EQ(stored.stars, 3);
    EXPECT_EQ(data.getStarsCount(3), 1);
    // Earnings are 1000 + 1200 = 2200; the other 500 of the balance is not counted as earned.
    EXPECT_EQ(data.getInt("d_earned", 0, UserDataHandler::SHIFT), 2200);
    EXPECT_EQ(data.getInt("d_ach", 0, UserDataHandler::SHIFT), 1);
    // The achievement objects outlive the restart with their flags set, so they are cleared first;
    // otherwise the check would pass even if `restore` did nothing.
    for (Achievement* achievement : hub.getAchievements()) achievement->setGot(false);
    hub.restore();
    for (Achievement* achievement : hub.getAchievements()) {
        EXPECT_EQ(achievement->isGot(), achievement->getName() == "NoCheckpointAchievement") << achievement->getName();
    }
    // Index 17 follows the order of registration, so inserting an achievement before it shifts
    // this line to another one.
    EXPECT_EQ(hub.getAchievements()[17]->getProgressInfo(), std::make_pair(1, 5));
}

}  // namespace
}  // namespace Tavrino
