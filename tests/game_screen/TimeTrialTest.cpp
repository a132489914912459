/*
 * Plays real wins on a short corridor and checks which of them TimeTrial keeps as the best run,
 * and under which kind. A helper plays one game from start to exit with a chosen delay, speed and
 * second chance, then asks the trial to keep it. The tests compare its answer and the measured
 * steps with what BestRuns holds afterwards. The store lives in temporary user data and lasts
 * through a test, so the order of plays within a test matters.
 */
#include "game_screen/TimeTrial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/RefPtr.h"
#include "progress/BestRuns.h"
#include "simulation/HeadlessRun.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/simulation/support/PlayedLevel.h"

namespace Tavrino {
namespace {

/// A corridor with a checkpoint halfway to an open exit.
const std::string CORRIDOR = R"({"size":{"width":20,"height":6},"spawnInfo":{"position":{"x":1,"y":4}},"blocks":[
    [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]],
  "listeners":[{"type":"checkpoint","position":{"x":7,"y":4}},{"type":"leavesite","position":{"x":15,"y":3}}]})";

class TimeTrialTest : public TemporaryUserData {
protected:
    /// Waits `idleFrames`, then rolls right to the exit; the trial hears every frame. Whether
    /// the run was kept as the best.
    bool playToTheExit(int idleFrames, bool continued = false, int speedPercent = Replay::NORMAL_SPEED) {
        test::PlayedLevel played(CORRIDOR);
        played.level->setLevelInfo(&entry);
        played.game->setSpeedPercent(speedPercent);
        // With an empty loader there is no ghost, and so no node is needed to show one; the trial
        // only keeps time.
        engine::RefPtr<TimeTrial> trial = TimeTrial::create(*played.game, *played.level, {}, nullptr);
        EXPECT_TRUE(trial);
        if (!trial) return false;
        if (continued) trial->markContinued();
        // The idle frames pass before the key goes down but count towards the run's steps, so a
        // larger idleFrames gives a slower win.
        for (int frame = 0; frame < idleFrames; ++frame) {
            played.game->update(1.0f / 60);
            trial->update(1.0f / 60);
        }
        played.game->keyPressed(BallHandler::RIGHT);
        // Gives the ball 20 seconds at 60 frames a second to reach the exit before the check below
        // reports that it did not.
        for (int frame = 0; frame < 1200 && played.game->getGameState() == GameProcessor::RUNNING; ++frame) {
            played.game->update(1.0f / 60);
            trial->update(1.0f / 60);
        }
        EXPECT_EQ(played.game->getGameState(), GameProcessor::FINISHED);
        // The game and the trial end with this function, so what the tests compare later is copied
        // into the fixture.
        lastSteps = played.game->getSteps();
        lastCheckpoints = trial->getCheckpointSteps().size();
        return trial->keepIfBest();
    }

    // The best runs are stored under this entry's id, so a test sets the id before its first play.
    LevelInfo entry;
    int lastSteps = 0;
    std::size_t lastCheckpoints = 0;
};

// Takes the stored run apart and plays its replay in the simulator on a newly parsed level. The
// steps must agree exactly, since a best run whose replay took another time would be no use as a
// ghost. The single checkpoint has to fall after the start and before the win.
TEST_F(TimeTrialTest, KeepsAWinAsTheBestRunWithAReplayThatWinsInTheSameTime) {
    entry.setId(3);
    ASSERT_TRUE(playToTheExit(0));
    const std::optional<BestRuns::Run> best = BestRuns::get(entry, BestRuns::Kind::UNASSISTED);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->steps, lastSteps);
    ASSERT_EQ(best->checkpointSteps.size(), 1u);
    EXPECT_EQ(lastCheckpoints, 1u);
    EXPECT_GT(best->checkpointSteps[0], 0);
    EXPECT_LT(best->checkpointSteps[0], best->steps);

    engine::Result<Replay> replay = Replay::fromText(best->replay);
    ASSERT_TRUE(replay) << replay.error();
    engine::RefPtr<LevelData> level(JSONLevelParser::fromData(CORRIDOR).value());
    EXPECT_EQ(replay->getLevelHash(), level->getContentHash());
    level->setLevelInfo(&entry);
    const HeadlessRun::Result simulated = HeadlessRun::play(*level, &*replay, {});
    EXPECT_TRUE(simulated.finished && simulated.state.passed);
    EXPECT_EQ(simulated.steps, best->steps);
}

// The plain win waits 30 frames and the slowed one none, so the slowed one has fewer steps and
// would replace the plain record if both kinds shared one. It must be kept as ASSISTED instead,
// with the speed of 60 written into its replay.
TEST_F(TimeTrialTest, KeepsASlowedWinApartFromThePlainOnesWithItsSpeed) {
    entry.setId(4);
    ASSERT_TRUE(playToTheExit(30));
    const int plainSteps = lastSteps;
    EXPECT_TRUE(playToTheExit(0, false, 60)) << "the first helped win, though the game ran slower";
    EXPECT_EQ(BestRuns::get(entry, BestRuns::Kind::UNASSISTED)->steps, plainSteps) << "never kept as a plain run";
    const std::optional<BestRuns::Run> helped = BestRuns::get(entry, BestRuns::Kind::ASSISTED);
    ASSERT_TRUE(helped);
    EXPECT_LT(helped->steps, plainSteps) << "fewer steps: it did not wait";
    engine::Result<Replay> replay = Replay::fromText(helped->replay);
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->getSpeedPercent(), 60);
    EXPECT_TRUE(replay->isAssisted());
}

// The cases build on one another. After 40 idle frames, 60 is slower and refused. The win after a
// second chance waits 0 frames and is the fastest of all, yet is refused too; had it been stored,
// the last win with 20 idle frames could not have been kept.
TEST_F(TimeTrialTest, KeepsOnlyAFasterWinAndNeverOneThatHadASecondChance) {
    entry.setId(5);
    struct Case {
        const char* name;
        int idleFrames;
        bool continued;
        bool kept;
    };
    const Case cases[] = {
        {"the first win", 40, false, true},
        {"a slower one", 60, false, false},
        {"a faster one after a second chance", 0, true, false},
        {"a faster one", 20, false, true},
    };
    int bestSteps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playToTheExit(c.idleFrames, c.continued), c.kept);
        if (c.kept) bestSteps = lastSteps;
        // Checked after refusals as well, so a win that was turned down must also have left the
        // stored time alone.
        EXPECT_EQ(BestRuns::get(entry, BestRuns::Kind::UNASSISTED)->steps, bestSteps);
    }
}

}  // namespace
}  // namespace Tavrino
