/*
 * Checks that listing a pack's best runs gives only those that still hold for their level, and
 * that runs found to be wrong are removed from the store. The fixture plays a small level once
 * without a display to learn the true number of steps, then stores runs that agree with it or
 * differ in one respect. A run is tied to its level by the content hash in its replay, so the
 * replay is built only after the level has been parsed.
 */
#include "progress/RunListing.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/HeadlessRun.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

using Kind = BestRuns::Kind;

/// Six blocks of floor to an open exit.
const std::string CORRIDOR = R"({"size":{"width":12,"height":6},"spawnInfo":{"position":{"x":1,"y":4}},
  "listeners":[{"type":"leavesite","position":{"x":8,"y":3}}],"blocks":[[1,1,1,1,1,1,1,1,1,1,1,1],
  [0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],
  [0,0,0,0,0,0,0,0,0,0,0,0],[1,1,1,1,1,1,1,1,1,1,1,1]]})";

class RunListingTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // The pack's levels are assets: the folder is the asset tree for the test.
        std::filesystem::create_directories(assets / "p");
        std::ofstream(assets / "p" / "corridor.json") << CORRIDOR;
        // The asset root is shared by the whole process, so it is remembered here and put back in
        // TearDown.
        previousRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.path().string());
        pack = PackInfo::create();
        pack->setInternalName("p");
        pack->setPackPath("p");
        // The five levels share one file, and so one hash: the same replay fits each of them.
        // Level 4 alone stays closed.
        for (int id = 1; id <= 5; ++id) {
            LevelInfo level;
            level.setId(id);
            level.setFileName("corridor");
            level.setOpened(id != 4);
            pack->addLevel(level);
        }
        engine::RefPtr<LevelData> level(JSONLevelParser::fromData(CORRIDOR).value());
        LevelInfo entry;
        level->setLevelInfo(&entry);
        rolling = Replay(level->getContentHash(), {{0, BallHandler::RIGHT, true}});
        // The steps this replay really takes, the time a stored run has to claim in order to hold.
        steps = HeadlessRun::play(*level, &rolling, {}).steps;
    }

    void keep(int id, const std::string& replay, int time, Kind kind = Kind::UNASSISTED) {
        BestRuns::Run run;
        run.steps = time;
        run.replay = replay;
        // The run has to be accepted, so a test fills each level and kind only once.
        ASSERT_TRUE(BestRuns::keepIfFaster(*pack->getLevel(id), kind, run));
    }

    void TearDown() override {
        engine::FileUtils::getInstance().setAssetRoot(previousRoot);
        TemporaryUserData::TearDown();
    }

    testing::TestFolder assets;
    std::string previousRoot;
    engine::RefPtr<PackInfo> pack;
    Replay rolling;
    int steps = 0;
};

TEST_F(RunListingTest, ListsTheRunsThatHoldAndSetsAsideTheDamagedTheStaleAndTheWrongOnes) {
    // The same moves under another hash, as if the level had been edited since the run.
    const Replay stale(rolling.getLevelHash() + 1, rolling.getChanges());
    keep(1, rolling.toText(), steps);
    // Time is counted in steps, so the slower speed of 80 changes the kind of the run but not its
    // time.
    keep(1, Replay(rolling.getLevelHash(), rolling.getChanges(), 80).toText(), steps, Kind::ASSISTED);
    // The text has the shape of a replay, but "fly" is not a direction it can be read with.
    keep(2, "level 00000000000000ff\n0 fly 1\n", steps);
    keep(3, stale.toText(), steps);
    keep(4, rolling.toText(), steps);
    // The moves are right, but the claimed time is 10 steps more than they take.
    keep(5, rolling.toText(), steps + 10);
    UserDataHandler::getInstance().setString("p_1_note", "kept");

    const std::vector<RunListing::Record> records = RunListing::list(*pack);

    ASSERT_EQ(records.size(), 2u) << "the unassisted and the assisted run of level 1";
    EXPECT_EQ(records[0].level, pack->getLevel(1));
    EXPECT_EQ(records[0].kind, Kind::UNASSISTED);
    EXPECT_EQ(records[0].run.steps, steps);
    EXPECT_EQ(records[0].replay.toText(), rolling.toText());
    EXPECT_EQ(records[1].kind, Kind::ASSISTED);
    struct Case {
        int id;
        bool kept;
    };
    // Levels 2, 3 and 5 lose their runs. Level 4 is closed, so its run is not listed, but nothing
    // is wrong with it and it stays.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BestRuns::get(*pack->getLevel(c.id), Kind::UNASSISTED).has_value(), c.kept);
    }
    EXPECT_EQ(flushedView().getStringForKey("p_1_note", ""), "kept") << "nothing else in the store is touched";
}

TEST_F(RunListingTest, ShowsNoRunsOfALevelWhoseFileCannotBeReadAndKeepsThem) {
    keep(1, rolling.toText(), steps);
    // Without the level there is nothing to check the run against, so it is hidden and not
    // deleted: the file may come back.
    pack->getLevel(1)->setFileName("missing");
    EXPECT_TRUE(RunListing::list(*pack).empty());
    EXPECT_TRUE(BestRuns::get(*pack->getLevel(1), Kind::UNASSISTED));
}

TEST_F(RunListingTest, MakesTheRunFileOfARecord) {
    keep(1, rolling.toText(), steps);
    const std::vector<RunListing::Record> records = RunListing::list(*pack);
    ASSERT_EQ(records.size(), 1u);
    const RunFile run = RunListing::runFileOf(*pack, records[0]);
    // The file is a three-line header followed by the replay's text unchanged, with the time in
    // steps.
    EXPECT_EQ(run.toText(), fmt::format("run p 1\nkind unassisted\ntime {}\n", steps) + rolling.toText());
}

}  // namespace
}  // namespace Tavrino
