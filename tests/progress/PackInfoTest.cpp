/*
 * Pins down the defaults of a level and the rules by which a pack collects levels and resources.
 * In both collections the first entry under a key wins and a later one is dropped silently, so the
 * order of adding matters only for duplicates.
 */
#include "progress/PackInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {
namespace {

LevelInfo levelWith(int id, const std::string& name) {
    LevelInfo level;
    level.setId(id);
    level.setLevelName(name);
    return level;
}

// Score and bubble count start at -1, which keeps "no value yet" apart from a real 0, while stars
// start at 0.
TEST(LevelInfoTest, StartsWithoutResultPackOrOpenLevels) {
    const LevelInfo level;
    EXPECT_EQ(level.getPackInfo(), nullptr);
    EXPECT_EQ(level.getId(), 0);
    EXPECT_EQ(level.getLevelName(), "");
    EXPECT_EQ(level.getFileName(), "");
    EXPECT_FALSE(level.getPassed());
    EXPECT_FALSE(level.getOpened());
    EXPECT_FALSE(level.getForceOpened());
    EXPECT_EQ(level.getSpecial(), 0);
    EXPECT_TRUE(level.getOpenIds().empty());
    EXPECT_EQ(level.getScore(), -1);
    EXPECT_EQ(level.getBubblesForMaxStars(), -1);
    EXPECT_EQ(level.getStars(), 0);
}

// Clearing the force flag also clears `opened`; it does not merely undo the flag.
TEST(LevelInfoTest, ForceOpeningAlsoOpensAndClosingIt) {
    LevelInfo level;
    level.setForceOpened(true);
    EXPECT_TRUE(level.getOpened());
    level.setForceOpened(false);
    EXPECT_FALSE(level.getOpened());
    EXPECT_FALSE(level.getForceOpened());
}

TEST(PackInfoTest, KeepsLevelsByAscendingIdAndTheFirstOfTwoWithOneId) {
    engine::RefPtr<PackInfo> pack = PackInfo::create();
    // Added as 3, 1, 2, 1: the ids come out as 1, 2, 3, and "again" does not replace "a".
    for (const LevelInfo& level : {levelWith(3, "c"), levelWith(1, "a"), levelWith(2, "b"), levelWith(1, "again")}) {
        pack->addLevel(level);
    }
    std::vector<int> ids;
    for (const auto& [id, level] : pack->getLevels()) {
        ids.push_back(id);
        // Adding sets the link back to the pack, which a level on its own does not have.
        EXPECT_EQ(level.getPackInfo(), pack.get());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pack->getLevel(1)->getLevelName(), "a");
    // An unknown id gives null, so callers have to check before they use the level.
    EXPECT_EQ(pack->getLevel(4), nullptr);
    EXPECT_EQ(pack->getLevelDataForId(4), nullptr);
}

TEST(PackInfoTest, KeepsTheFirstPathOfAResource) {
    engine::RefPtr<PackInfo> pack = PackInfo::create();
    pack->addResource("music", "audio/a.mp3");
    pack->addResource("music", "audio/b.mp3");
    EXPECT_EQ(pack->getResource("music"), "audio/a.mp3");
    EXPECT_EQ(pack->getResource("nothing"), "");
    // Comes after the lookup of "nothing" and so also shows that asking for an unknown resource
    // does not insert it.
    EXPECT_EQ(pack->getResources().size(), 1u);
}

}  // namespace
}  // namespace Tavrino
