#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "host/DirectPlay.h"
#include "progress/Achievement.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/HistoryListener.h"
#include "simulation/LevelInfo.h"
#include "progress/PackInfo.h"
#include "progress/ZaziSkin.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/DefaultGameProcessor.h"
#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// The player's road through two levels of the base pack on the real game screen, in a
/// 640 × 360 window: level 4 won by its replay, the win screen's next, level 5 lost on its
/// first spike with the jump and right held, the second chance taken twice, the third loss
/// on the lose screen, a key spent to skip, and the win screen again. The taps are window
/// pixels of the buttons at that size, at frames measured on this run.
constexpr const char* JOURNEY = R"(# level 4's replay wins it by frame 1500; then the win screen's next button
1530 down 379 282
1530 up 379 282
# level 5: the first spike
1540 press RIGHT
1540 press UP
# the film of the first and of the second chance
1690 down 320 180
1690 up 320 180
2060 down 320 180
2060 up 320 180
# the lose screen's key button, then yes
2450 down 349 237
2450 up 349 237
2480 down 275 212
2480 up 275 212
)";

TEST(GameJourney, TwoLevelsWithTwoSecondChancesAndAKeySkipEndInTheStore) {
    testing::TestFolder scratch;
    std::ofstream(scratch / "journey.input") << JOURNEY;
    const fs::path replay = fs::path(TAVRINO_FIXTURE_DIR) / ".." / "replays" / "brastelin.standard" / "bubble-hunt.replay";
    const std::string arguments = "--headless --window 640x360 --level 4 --replay '" + replay.string() + "' --input '" +
                                  (scratch / "journey.input").string() + "' --host-video available --data-dir '" +
                                  scratch.path().string() + "' --frames 2560";
    ASSERT_EQ(testing::runGame(arguments, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"), 0);

    // The store as the next start of the game reads it, with the game's content registered on
    // holders of the test's own.
    HistoryListener hub;
    HistoryListener::Override hubOverride{hub};
    PerkHolder perks;
    PerkHolder::Override perksOverride{perks};
    ZaziSkinHolder skins;
    ZaziSkinHolder::Override skinsOverride{skins};
    registerContent();
    ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(scratch.path().string()).ok());
    engine::RefPtr<PackInfo> pack = GameProcessManager::getInstance().loadPackSpec(DirectPlay::BASE_PACK);
    GameProcessManager::getInstance().restoreUserData(pack.get());
    UserDataHandler& progress = UserDataHandler::getInstance();

    for (int id : {4, 5}) {
        SCOPED_TRACE(id);
        GameProcessor::State stored;
        progress.isLevelOpened(*pack->getLevel(id), &stored);
        EXPECT_TRUE(stored.passed);
        EXPECT_EQ(stored.stars, 3) << "the replay's three stars, and the key skip's";
    }
    EXPECT_EQ(progress.getStarsCount(3), 2);
    EXPECT_TRUE(progress.isLevelOpened(*pack->getLevel(5), nullptr));
    EXPECT_TRUE(progress.isLevelOpened(*pack->getLevel(6), nullptr));
    EXPECT_FALSE(progress.isLevelOpened(*pack->getLevel(7), nullptr));

    EXPECT_EQ(progress.getKeyAmount(), UserDataHandler::DEFAULT_KEY_AMOUNT - 1);
    EXPECT_EQ(progress.getInt("d_keys_spent", 0, UserDataHandler::SHIFT), 1);

    // Two first three-star wins, and whatever the achievements got on the way paid.
    int achievementRewards = 0;
    int got = 0;
    for (Achievement* achievement : hub.getAchievements()) {
        if (!progress.isAchievementGot(*achievement)) continue;
        achievementRewards += achievement->getReward();
        ++got;
    }
    const int levelRewards = 2 * (500 + 1000 + 1500);
    EXPECT_EQ(progress.getInt("d_earned", 0, UserDataHandler::SHIFT), levelRewards + achievementRewards);
    EXPECT_EQ(progress.getMoneyAmount(), UserDataHandler::DEFAULT_MONEY_AMOUNT + levelRewards + achievementRewards);
    EXPECT_EQ(progress.getInt("d_ach", 0, UserDataHandler::SHIFT), got);
    EXPECT_GE(got, 1) << "a win without a checkpoint unlocks one at least";
    engine::KeyValueStore::getInstance().close();
}

}  // namespace
}  // namespace Tavrino
