// A new player must score within the first seconds of the first level: a score that stays 0 for
// long tells them nothing of what the level wants. Checked along the level's committed replay,
// the way a player who knows the level plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "simulation/HeadlessRun.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

constexpr int STEPS_PER_SECOND = 60;
constexpr int FIRST_POINTS_SECONDS = 3;

std::string readWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(FirstPoints, TheFirstLevelScoresWithinItsFirstSeconds) {
    engine::Result<LevelData*> built = JSONLevelParser::fromData(readWhole(fs::path(TAVRINO_BUILT_PACK) / "first-roll.json"));
    ASSERT_TRUE(built) << built.error();
    engine::RefPtr<LevelData> level = *built;
    LevelInfo entry;
    level->setLevelInfo(&entry);
    engine::Result<Replay> replay = Replay::fromText(readWhole(fs::path(TAVRINO_REPLAYS) / "first-roll.replay"));
    ASSERT_TRUE(replay) << replay.error();

    std::optional<int> firstPointsStep;
    HeadlessRun::Options options;
    options.maxSteps = FIRST_POINTS_SECONDS * STEPS_PER_SECOND;
    options.beforeStep = [&](GameInstance& game, int step) {
        if (static_cast<DefaultGameProcessor&>(*game.getProcessor()).getState().score > 0) firstPointsStep = step;
        return !firstPointsStep;
    };
    HeadlessRun::play(*level, &*replay, options);
    EXPECT_TRUE(firstPointsStep) << "the score is still 0 after " << FIRST_POINTS_SECONDS << " s";
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace Tavrino
