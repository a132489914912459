#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/GameProcessManager.h"
#include "progress/HistoryListener.h"
#include "simulation/LevelInfo.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/GameProcessor.h"
#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// A player's first minute at 960 × 540, frame by frame: the title tapped, level 1 chosen from
/// the strip and played by its replay to a three-star win, "next", the pause key on level 2,
/// "Menu" and its "Yes".
constexpr const char* JOURNEY = R"(150 down 480 270
151 up 480 270
230 down 202 332
231 up 202 332
1900 down 568 423
1901 up 568 423
1980 press ESCAPE
1981 release ESCAPE
2040 down 480 134
2041 up 480 134
2080 down 412 318
2081 up 412 318
)";
constexpr int LAST_FRAME = 2160;

TEST(WholeGameJourney, AFirstWinFromTheMenuOpensTheNextLevelAndTheMenuShowsIt) {
    testing::TestFolder scratch;
    std::ofstream(scratch / "journey.txt") << JOURNEY;
    const std::string replay = (fs::path(TAVRINO_FIXTURE_DIR) / ".." / "replays" / "brastelin.standard" / "first-roll.replay").string();
    const std::string picture = testing::temporaryImagePath("whole-game-menu-after-a-win-960x540.png");
    const std::string played = testing::temporaryImagePath("whole-game-level-1-replayed-960x540.png");
    const std::string command = std::string("'") + TAVRINO_EXECUTABLE + "' --headless --verbose --lang en --frames " +
                                std::to_string(LAST_FRAME) + " --data-dir '" + (scratch / "data").string() + "' --input '" +
                                (scratch / "journey.txt").string() + "' --replay '" + replay + "' --screenshot " +
                                std::to_string(LAST_FRAME - 10) + ":" + picture + " --screenshot 690:" + played;
    const testing::CommandOutput run = testing::runCommand(command);
    const std::string& output = run.text;
    ASSERT_EQ(run.exitCode, 0) << output;

    // The menu's track, the level's, and the menu's again once the player is back.
    const std::size_t menu = output.find("looping audio/menu.mp3");
    const std::size_t level = output.find("looping audio/pharaoh.mp3", menu);
    const std::size_t back = output.find("looping audio/menu.mp3", level);
    EXPECT_NE(menu, std::string::npos) << output;
    EXPECT_NE(level, std::string::npos) << output;
    EXPECT_NE(back, std::string::npos) << output;

    // What the next start of the game finds in the store.
    HistoryListener hub;
    HistoryListener::Override hubOverride{hub};
    ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(scratch / "data").ok());
    engine::RefPtr<PackInfo> pack = GameProcessManager::getInstance().loadPackSpec("data/levels/brastelin.standard");
    EXPECT_TRUE(pack->getLevel(1)->getPassed());
    EXPECT_EQ(pack->getLevel(1)->getStars(), 3);
    EXPECT_TRUE(pack->getLevel(2)->getOpened());
    EXPECT_FALSE(pack->getLevel(2)->getPassed());
    // 500 to start with, 3000 for the level's three stars, 1000 for a win without a checkpoint and
    // 500 for the first maker's time beaten: the replay is the maker's own run.
    EXPECT_EQ(UserDataHandler::getInstance().getMoneyAmount(), 5000);
    engine::KeyValueStore::getInstance().close();

    // The replay plays level 1 with nobody touching the screen: no on-screen buttons in its pictures.
    testing::expectMatchesReference(played, "whole-game-level-1-replayed-960x540.png");
    // The strip moved on to level 2, level 1 with its three stars and the maker's mark at the left,
    // and 5000 coins.
    testing::expectMatchesReference(picture, "whole-game-menu-after-a-win-960x540.png");
}

}  // namespace
}  // namespace Tavrino
