#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "progress/Achievement.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/HistoryListener.h"
#include "progress/PackInfo.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/GameProcessor.h"
#include "simulation/LevelInfo.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// The fixture pack: level 1 ("levitation", open from the start) opens level 2 when won, and
/// levitation.replay wins it with three stars and no checkpoint.
const fs::path FIXTURE_ASSETS = fs::path(TAVRINO_FIXTURE_DIR) / ".." / "host" / "fixtures";
constexpr const char* PACK = "first-win";

/// Plays level 1 of the fixture pack with the simulator program against the store in
/// `dataDir`; returns its result line, or an empty one when it could not run.
std::string playWithSimulator(const std::string& dataDir) {
    const fs::path simulator = fs::path(TAVRINO_EXECUTABLE).parent_path() / "tavrino-sim";
    const fs::path pack = FIXTURE_ASSETS / PACK;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + simulator.string() + "' --pack '" +
                                pack.string() + "' --id 1 --replay '" + (pack / "levitation.replay").string() +
                                "' --data-dir '" + dataDir + "'";
    std::FILE* output = ::popen(command.c_str(), "r");
    if (!output) return {};
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, output)) line += buffer;
    return ::pclose(output) == 0 ? line : std::string();
}

/// The player's first win on a level, from the simulated game to the stored progress and the
/// desktop host, with the game's content registered on holders of the test's own.
class FirstWinJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(FIXTURE_ASSETS.string());
        engine::HostBridge::getInstance().setHost(&desktop);
    }
    void TearDown() override {
        engine::HostBridge::getInstance().setHost(nullptr);
        engine::KeyValueStore::getInstance().close();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot);
    }

    /// Opens the store and the pack as a start of the game does.
    PackInfo& startTheGame() {
        EXPECT_TRUE(engine::KeyValueStore::setDataDirectory(data.path().string()).ok());
        pack = GameProcessManager::getInstance().loadPackSpec(PACK);
        GameProcessManager::getInstance().restoreUserData(pack.get());
        return *pack;
    }

    Achievement& achievement(const std::string& name) {
        for (Achievement* candidate : hub.getAchievements()) {
            if (candidate->getName() == name) return *candidate;
        }
        throw std::invalid_argument(name);
    }

    testing::TestFolder data;
    std::string previousRoot;
    HistoryListener hub;
    HistoryListener::Override hubOverride{hub};
    PerkHolder perks;
    PerkHolder::Override perksOverride{perks};
    ZaziSkinHolder skins;
    ZaziSkinHolder::Override skinsOverride{skins};
    engine::KeyValueStore hostStore;
    DesktopHost desktop{engine::HostBridge::getInstance(), hostStore, HostSettings{}};
    engine::RefPtr<PackInfo> pack;
};

TEST_F(FirstWinJourneyTest, AThreeStarWinPaysOpensCountsUnlocksAndSurvivesARestart) {
    const std::string line = playWithSimulator(data.path().string());
    ASSERT_FALSE(line.empty()) << "tavrino-sim did not run (it is built with the game's tools)";
    rapidjson::Document played;
    ASSERT_FALSE(played.Parse(line.c_str()).HasParseError()) << line;
    ASSERT_TRUE(played["finished"].GetBool() && played["passed"].GetBool()) << line;
    GameProcessor::State result;
    result.passed = true;
    result.score = played["score"].GetInt();
    result.stars = played["stars"].GetInt();
    result.lives = played["lives"].GetInt();
    result.rings = played["rings"].GetInt();
    result.checkpoints = played["checkpoints"].GetInt();
    const int reward = played["reward"].GetInt();
    ASSERT_EQ(result.stars, 3) << line;
    ASSERT_EQ(result.checkpoints, 0) << line;
    ASSERT_GT(reward, 0) << line;

    registerContent();
    PackInfo& catalogue = startTheGame();
    UserDataHandler& progress = UserDataHandler::getInstance();
    const int moneyBefore = progress.getMoneyAmount();
    ASSERT_FALSE(catalogue.getLevel(2)->getOpened());

    // What the game screen does with a won game.
    hub.notify("gamestate", &result);
    progress.setLevelProgressState(*catalogue.getLevel(1), result);
    progress.addMoney(reward);

    // A win without a checkpoint pays its 1000 on top of the level's reward.
    const int moneyAfter = moneyBefore + reward + 1000;
    EXPECT_EQ(progress.getMoneyAmount(), moneyAfter);
    EXPECT_EQ(progress.getStarsCount(3), 1);
    EXPECT_TRUE(catalogue.getLevel(2)->getOpened());
    EXPECT_EQ(progress.getInt("d_earned", 0, UserDataHandler::SHIFT), reward + 1000);
    EXPECT_EQ(progress.getInt("d_ach", 0, UserDataHandler::SHIFT), 1);
    EXPECT_TRUE(achievement("NoCheckpointAchievement").isGot());
    EXPECT_EQ(desktop.getUnlockedAchievements(), std::set<std::string>{"NoCheckpointAchievement"});

    // The next start of the game, the achievements forgotten in memory first.
    engine::KeyValueStore::getInstance().close();
    for (Achievement* each : hub.getAchievements()) each->setGot(false);
    PackInfo& reopened = startTheGame();
    GameProcessor::State stored;
    // Level 1 is open from the start, so only its result is stored, not an opening.
    progress.isLevelOpened(*reopened.getLevel(1), &stored);
    EXPECT_TRUE(stored.passed);
    EXPECT_EQ(stored.score, result.score);
    EXPECT_EQ(stored.stars, 3);
    EXPECT_TRUE(progress.isLevelOpened(*reopened.getLevel(2), nullptr));
    EXPECT_TRUE(reopened.getLevel(2)->getOpened());
    EXPECT_EQ(progress.getMoneyAmount(), moneyAfter);
    EXPECT_EQ(progress.getStarsCount(3), 1);
    EXPECT_TRUE(achievement("NoCheckpointAchievement").isGot());
    EXPECT_FALSE(achievement("LoserAchievement").isGot());

    // A host record that fell behind the store (a kill between their writes) catches up at the
    // next start, without the host asking.
    DesktopHost behind(engine::HostBridge::getInstance(), hostStore, HostSettings{});
    engine::HostBridge::getInstance().setHost(&behind);
    engine::KeyValueStore::getInstance().close();
    for (Achievement* each : hub.getAchievements()) each->setGot(false);
    startTheGame();
    EXPECT_EQ(behind.getUnlockedAchievements(), std::set<std::string>{"NoCheckpointAchievement"});
    engine::HostBridge::getInstance().setHost(&desktop);
}

}  // namespace
}  // namespace Tavrino
