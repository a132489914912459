// The stuck test: a simple player on every level of the base pack, as a new player would play
// it: hold right, and when the ball has not got further right for half a second, jump (in the
// next of a few fixed ways). The ball must never stay on one spot for more than three seconds
// before it reaches the exit's column or loses a life. A safety net for level authors, not a
// solver: a level whose way turns back says so in its source with a line
//     # stuck test: skipped, WHY
// and is left out by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "simulation/GameInstance.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelInfo.h"
#include "simulation/LevelData.h"
#include "simulation/HeadlessRun.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

constexpr int STEPS_PER_SECOND = 60;
constexpr int PATIENCE = STEPS_PER_SECOND / 2;      // no progress for this long: jump
constexpr int STUCK = 3 * STEPS_PER_SECOND;         // on one spot for longer than this: stuck
constexpr float SPOT_RADIUS = 0.5f;
constexpr float PROGRESS = 0.1f;
constexpr int MAX_STEPS = 150 * STEPS_PER_SECOND;

std::string readWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct LevelSourceFacts {
    std::optional<int> exitColumn;
    bool skipped = false;
};

LevelSourceFacts factsOf(const std::string& source) {
    LevelSourceFacts facts;
    std::istringstream lines(source);
    bool inGrid = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# stuck test: skipped", 0) == 0) facts.skipped = true;
        if (line == "grid") {
            inGrid = true;
        } else if (line == "end") {
            inGrid = false;
        } else if (inGrid && line.find('E') != std::string::npos) {
            facts.exitColumn = static_cast<int>(line.find('E'));
        }
    }
    return facts;
}

/// The ways the player tries to jump, one after the other each time the ball stops getting on.
struct JumpWay {
    int jumpSteps;      // how long jump is held
    int backOffSteps;   // how long right is let go at the start of the jump
};
constexpr JumpWay JUMP_WAYS[] = {{20, 0}, {2, 0}, {40, 12}, {90, 0}};

class SimplePlayer {
public:
    void beforeStep(GameInstance& game, int step) {
        const BallHandler& ball = game.getBall();
        engine::Vec2 at = ball.getPosition();
        if (step == 0) {
            game.keyPressed(BallHandler::RIGHT);
            startLives = game.getProcessor()->getLives();
            spot = at;
            farthest = at.x;
        }
        if (game.getProcessor()->getLives() < startLives) lostLife = true;
        if (std::hypot(at.x - spot.x, at.y - spot.y) > SPOT_RADIUS) {
            spot = at;
            spotSince = step;
        } else if (step - spotSince > STUCK && !stuckAt) {
            stuckAt = step;
            stuckSpot = at;
        }
        if (at.x > farthest + PROGRESS) {
            farthest = at.x;
            progressSince = step;
        }
        if (jumpEnds == 0 && step - progressSince > PATIENCE) {
            const JumpWay& way = JUMP_WAYS[nextWay++ % std::size(JUMP_WAYS)];
            game.keyPressed(BallHandler::TOP);
            jumpEnds = step + way.jumpSteps;
            if (way.backOffSteps > 0) {
                game.keyReleased(BallHandler::RIGHT);
                backOffEnds = step + way.backOffSteps;
            }
            progressSince = step;
        }
        if (backOffEnds != 0 && step >= backOffEnds) {
            game.keyPressed(BallHandler::RIGHT);
            backOffEnds = 0;
        }
        if (jumpEnds != 0 && step >= jumpEnds) {
            game.keyReleased(BallHandler::TOP);
            jumpEnds = 0;
            progressSince = step;
        }
        lastPosition = at;
    }

    bool lostLife = false;
    std::optional<int> stuckAt;
    engine::Vec2 stuckSpot;
    engine::Vec2 lastPosition;

private:
    int startLives = 0;
    engine::Vec2 spot;
    int spotSince = 0;
    float farthest = 0;
    int progressSince = 0;
    std::size_t nextWay = 0;
    int jumpEnds = 0;
    int backOffEnds = 0;
};

/// The names of the pack's levels, from their sources.
std::vector<std::string> levelsOfThePack() {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator(TAVRINO_LEVEL_SOURCES)) {
        if (entry.path().extension() == ".level") levels.push_back(entry.path().stem().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class StuckTest : public testing::TestWithParam<std::string> {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

TEST_P(StuckTest, TheSimplePlayerNeverStaysOnOneSpot) {
    const std::string& name = GetParam();
    LevelSourceFacts facts = factsOf(readWhole(fs::path(TAVRINO_LEVEL_SOURCES) / (name + ".level")));
    if (facts.skipped) GTEST_SKIP() << name << " says its way turns back";
    ASSERT_TRUE(facts.exitColumn) << name << ": no exit in the grid";
    engine::Result<LevelData*> built = JSONLevelParser::fromData(readWhole(fs::path(TAVRINO_BUILT_PACK) / (name + ".json")));
    ASSERT_TRUE(built) << name << ": " << built.error();
    engine::RefPtr<LevelData> level = *built;
    LevelInfo entry;
    level->setLevelInfo(&entry);

    SimplePlayer player;
    HeadlessRun::Options options;
    options.maxSteps = MAX_STEPS;
    options.beforeStep = [&](GameInstance& game, int step) {
        player.beforeStep(game, step);
        // Past the exit's column, after a lost life or once stuck the run has told what it can.
        return !player.lostLife && !player.stuckAt && player.lastPosition.x < *facts.exitColumn;
    };
    HeadlessRun::play(*level, nullptr, options);
    EXPECT_FALSE(player.stuckAt) << name << ": the ball stays in cell (" << std::floor(player.stuckSpot.x) << ", "
                                 << std::floor(player.stuckSpot.y) << ") for more than three seconds, stuck from step "
                                 << player.stuckAt.value_or(0) - STUCK;
}

INSTANTIATE_TEST_SUITE_P(BasePack, StuckTest, testing::ValuesIn(levelsOfThePack()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace Tavrino
