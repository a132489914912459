/*
 * Checks the table of makers' times that a pack keeps beside its levels, looked up by level id.
 * Damage is handled on two scales: an unusable entry leaves its level without a time, while a
 * missing or unreadable file fails the whole load. `forLevel` finds the table through the pack a
 * level belongs to. The last test leaves the fixtures and holds the shipped pack, its times and
 * the final achievement to the same number of levels.
 */
#include "progress/MakersTimes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/RefPtr.h"
#include "progress/Achievements.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PackInfo.h"
#include "simulation/LevelInfo.h"
#include "tests/services/FixtureAssetRoot.h"

namespace Tavrino {
namespace {

class MakersTimesTest : public ::testing::Test {
protected:
    Loc::FixtureAssetRoot fixtures_;
};

// Level 8 comes after damaged entries in the file, so its 2400 proves that reading goes on past
// them. A damaged entry looks just like an absent one to the caller: both give no value.
TEST_F(MakersTimesTest, GivesATimeOnlyForALevelWithAWholePositiveNumberOfSteps) {
    const engine::Result<MakersTimes> times = MakersTimes::fromFile("packs/tiny");
    ASSERT_TRUE(times) << times.error();
    struct Case {
        const char* name;
        int levelId;
        std::optional<int> steps;
    };
    const Case cases[] = {
        {"present", 1, 812},
        {"present after damaged entries", 8, 2400},
        {"a text", 2, std::nullopt},
        {"no steps at all", 3, std::nullopt},
        {"a fraction", 5, std::nullopt},
        {"below zero", 6, std::nullopt},
        {"under a key that is no id", 7, std::nullopt},
        {"absent", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(times->stepsFor(c.levelId), c.steps);
    }
    // Damaged entries are not counted; only levels 1 and 8 are.
    EXPECT_EQ(times->count(), 2);
}

// The file name is the folder plus "/makerstimes.plist", and the error begins with it, so a log
// tells which pack is at fault.
TEST_F(MakersTimesTest, FailsNamingTheFileWhenThePackHasNoReadableTimes) {
    struct Case {
        const char* folder;
        const char* error;
    };
    const Case cases[] = {
        {"packs/chain", "packs/chain/makerstimes.plist: missing file"},
        {"packs/broken-json", "packs/broken-json/makerstimes.plist: not a property list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const engine::Result<MakersTimes> times = MakersTimes::fromFile(c.folder);
        EXPECT_FALSE(times);
        EXPECT_EQ(times.error(), c.error);
    }
}

TEST_F(MakersTimesTest, ALevelHasTheTimeOfItsOwnPackAndNoneOutsideAPackThatHasTimes) {
    engine::RefPtr<PackInfo> timed = PackInfo::create();
    timed->setPackPath("packs/tiny");
    engine::RefPtr<PackInfo> untimed = PackInfo::create();
    untimed->setPackPath("packs/chain");
    LevelInfo level;
    // The same id goes into both packs, so the differing answers can come only from the pack path.
    level.setId(1);
    timed->addLevel(level);
    untimed->addLevel(level);

    EXPECT_EQ(MakersTimes::forLevel(*timed->getLevel(1)), 812);
    EXPECT_EQ(MakersTimes::forLevel(*untimed->getLevel(1)), std::nullopt);
    // `addLevel` stored copies, so this local level still has no pack to look in.
    EXPECT_EQ(MakersTimes::forLevel(level), std::nullopt) << "a level in no pack";
}

// Uses another suite name than the tests above because GoogleTest does not allow TEST and TEST_F
// in one suite; without the fixture the path leads to the shipped data.
TEST(MakersTimes, EveryShippedLevelHasOneAndTheLastAchievementOfTheirsAsksForThemAll) {
    constexpr const char* BASE_PACK = "data/levels/brastelin.standard";
    const engine::Result<JSONPackInfoParser::Reading> pack = JSONPackInfoParser().fromFile(BASE_PACK);
    ASSERT_TRUE(pack) << pack.error();
    const engine::Result<MakersTimes> times = MakersTimes::fromFile(BASE_PACK);
    ASSERT_TRUE(times) << times.error();
    for (const auto& [id, level] : pack->pack->getLevels()) {
        SCOPED_TRACE(level.getLevelName());
        EXPECT_TRUE(times->stepsFor(id));
    }
    // Each level has a time, so equal counts also rule out a time for an id the pack lacks. Adding
    // a shipped level therefore means adding its time and raising `AllMakersAchievement::LEVELS`.
    EXPECT_EQ(times->count(), static_cast<int>(pack->pack->getLevels().size()));
    EXPECT_EQ(AllMakersAchievement::LEVELS, times->count());
}

}  // namespace
}  // namespace Tavrino
