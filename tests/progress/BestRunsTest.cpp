/*
 * Checks how the fastest run of a level is kept, replaced, set aside and read back. A run goes in
 * through keepIfFaster(), which compares it with the kept run of the same kind, and comes back
 * from get(), which gives nothing when the entry is absent or damaged. The tests also read and
 * write the entry's keys directly, to see what has reached the file and to damage single parts of
 * it.
 */
#include "progress/BestRuns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/LevelInfo.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

using Kind = BestRuns::Kind;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

// The splits are derived from the time, 1200 steps giving 400 and 600, so a kept run whose splits
// belong to another time is noticed.
BestRuns::Run runOf(int steps, const std::string& replay = "level 0000000000000001\n0 right 1\n") {
    BestRuns::Run run;
    run.steps = steps;
    run.checkpointSteps = {steps / 3, steps / 2};
    run.skin = "NeonZazi";
    run.replay = replay;
    return run;
}

GameProcessor::State won(int score) {
    GameProcessor::State state;
    state.passed = true;
    state.score = score;
    state.stars = 3;
    return state;
}

class BestRunsTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        pack = PackInfo::create();
        // The pack's name and the level's id form the start of the stored keys, which is why the
        // tests below look for "p_4_".
        pack->setInternalName("p");
        LevelInfo level;
        level.setId(4);
        pack->addLevel(level);
    }

    // Asks the pack for its level, since the local one in SetUp() ends with that function.
    LevelInfo& level() { return *pack->getLevel(4); }

    engine::RefPtr<PackInfo> pack;
};

TEST_F(BestRunsTest, KeepsARunOnlyWhenItIsTheFirstOrFasterThanTheKeptOne) {
    struct Case {
        const char* name;
        int steps;
        bool kept;
        int bestAfter;
    };
    // The rows build on each other: each run meets the best that the earlier ones left. A tie does
    // not replace it, and 0 steps is refused although it is the smallest number.
    const Case cases[] = {
        {"the first win", 1200, true, 1200},
        {"a slower one", 1300, false, 1200},
        {"as fast", 1200, false, 1200},
        {"one step faster", 1199, true, 1199},
        {"no time at all", 0, false, 1199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name of the case is stored as the replay, so the check after the loop can tell which
        // run the replay came from.
        EXPECT_EQ(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(c.steps, std::string(c.name))), c.kept);
        const std::optional<BestRuns::Run> best = BestRuns::get(level(), Kind::UNASSISTED);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->steps, c.bestAfter);
        EXPECT_EQ(best->checkpointSteps, (std::vector<int>{c.bestAfter / 3, c.bestAfter / 2}));
        EXPECT_EQ(best->skin, "NeonZazi");
    }
    EXPECT_EQ(BestRuns::get(level(), Kind::UNASSISTED)->replay, "one step faster") << "the replay goes with its time";
}

TEST_F(BestRunsTest, KeepsOneBestOfEachKind) {
    ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(900)));
    EXPECT_FALSE(BestRuns::get(level(), Kind::ASSISTED)) << "an unassisted run is no assisted best";
    EXPECT_TRUE(BestRuns::keepIfFaster(level(), Kind::ASSISTED, runOf(1500))) << "kept although slower";
    EXPECT_EQ(BestRuns::get(level(), Kind::UNASSISTED)->steps, 900);
    EXPECT_EQ(BestRuns::get(level(), Kind::ASSISTED)->steps, 1500);
}

TEST_F(BestRunsTest, KeepsTheRunWithTheResultOfItsGameWholeOrNotAtAllWhateverMomentAKillComesAt) {
    {
        // Writes made while this object lives reach the file together when the block ends. The
        // inner checks look at the file before that moment and the ones after the block once it
        // has passed.
        UserDataHandler::Transaction gameEnd;
        data().setLevelProgressState(level(), won(3000));
        ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(1000)));
        // A kill now keeps neither the result nor the run.
        engine::KeyValueStore& file = flushedView();
        EXPECT_EQ(file.getStringForKey("p_4_best_plain_replay", "none"), "none");
        EXPECT_EQ(file.getIntegerForKey("p_4_score", 0), 0);
    }
    engine::KeyValueStore& file = flushedView();
    EXPECT_EQ(file.getStringForKey("p_4_best_plain_replay", "none"), runOf(1000).replay);
    EXPECT_NE(file.getIntegerForKey("p_4_score", 0), 0);

    restart();
    const std::optional<BestRuns::Run> best = BestRuns::get(level(), Kind::UNASSISTED);
    ASSERT_TRUE(best) << "the next start finds it";
    EXPECT_EQ(best->steps, 1000);
}

TEST_F(BestRunsTest, ARunSetAsideIsGoneAndTheNextWinIsTheBest) {
    ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(700)));
    BestRuns::setAside(level(), Kind::UNASSISTED);
    EXPECT_FALSE(BestRuns::get(level(), Kind::UNASSISTED));
    EXPECT_EQ(flushedView().getStringForKey("p_4_best_plain_replay", "none"), "none");
    // A run of 5000 would lose against the earlier 700, so its being kept shows that nothing of
    // the old time is left to compare with.
    EXPECT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(5000)));
}

TEST_F(BestRunsTest, ADamagedEntryIsNoBestRun) {
    ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(700)));
    struct Case {
        const char* name;
        const char* key;
        std::string splits;
        int steps;
    };
    // Each row damages the entry of the unassisted run and the end of the loop repairs it, so a
    // row starts from a readable entry and the failure to read is due to its own damage.
    const Case cases[] = {
        {"splits that are not numbers", "p_4_best_plain_splits", "12 x", 700},
        {"a negative split", "p_4_best_plain_splits", "-5", 700},
        {"no time", "p_4_best_plain_steps", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass stores the assisted run. Later passes offer 700 against 700, which is not
        // faster, so the second half of the condition accepts the run already there.
        ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::ASSISTED, runOf(700)) || BestRuns::get(level(), Kind::ASSISTED));
        data().setString("p_4_best_plain_splits", c.splits);
        data().setInt("p_4_best_plain_steps", c.steps, UserDataHandler::SHIFT);
        EXPECT_FALSE(BestRuns::get(level(), Kind::UNASSISTED));
        data().setString("p_4_best_plain_splits", "1 2");
        data().setInt("p_4_best_plain_steps", 700, UserDataHandler::SHIFT);
        EXPECT_TRUE(BestRuns::get(level(), Kind::UNASSISTED));
    }
}

TEST_F(BestRunsTest, KeepsTheDateOfTheRunAndReadsARunWithoutOneOrWithADamagedOneAsUndated) {
    BestRuns::Run dated = runOf(800);
    dated.madeAt = 1798761600;
    ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, dated));
    EXPECT_EQ(BestRuns::get(level(), Kind::UNASSISTED)->madeAt, std::optional<std::int64_t>(1798761600));
    // 700 beats 800 and replaces the run. The date has to be cleared along with it, or the new run
    // would carry the old one's.
    ASSERT_TRUE(BestRuns::keepIfFaster(level(), Kind::UNASSISTED, runOf(700))) << "a faster run without a date";
    EXPECT_FALSE(BestRuns::get(level(), Kind::UNASSISTED)->madeAt) << "the older run's date is not the new run's";
    data().setString("p_4_best_plain_made", "yesterday");
    const std::optional<BestRuns::Run> damaged = BestRuns::get(level(), Kind::UNASSISTED);
    ASSERT_TRUE(damaged) << "a run is still a run without its date";
    EXPECT_FALSE(damaged->madeAt);
}

}  // namespace
}  // namespace Tavrino
