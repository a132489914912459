#include "host/AchievementRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/ScratchFolder.h"

namespace Tavrino {
namespace {

std::vector<std::string> names(const AchievementRecord& record) {
    std::vector<std::string> result;
    for (const AchievementRecord::Entry& entry : record.getEntries()) result.push_back(entry.name);
    return result;
}

TEST(AchievementRecord, KeepsTheFirstUnlockAcrossRestartsEarliestFirst) {
    testing::ScratchFolder folder;
    const std::string path = folder / "record.txt";
    {
        AchievementRecord record(path);
        EXPECT_TRUE(record.record("LoserAchievement", 2000));
        EXPECT_TRUE(record.record("SmallBubbleAchievement", 1000));
        EXPECT_FALSE(record.record("LoserAchievement", 3000)) << "a repeat keeps the first date";
    }
    AchievementRecord reopened(path);
    ASSERT_EQ(reopened.getEntries().size(), 2u);
    EXPECT_EQ(names(reopened), (std::vector<std::string>{"SmallBubbleAchievement", "LoserAchievement"}));
    EXPECT_EQ(reopened.getEntries()[1].firstUnlocked, 2000);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing left beside the record";
}

TEST(AchievementRecord, SkipsDamagedLinesAndRefusesNamesItCouldNotReadBack) {
    testing::ScratchFolder folder;
    const std::string path = folder / "record.txt";
    std::ofstream(path) << "Good\t100\nno tab here\nBadTime\t12x\nEmptyTime\t\n\t50\nGood\t40\nLast\t7";
    AchievementRecord record(path);
    EXPECT_EQ(names(record), (std::vector<std::string>{"Last", "Good"}));
    EXPECT_EQ(record.getEntries()[1].firstUnlocked, 40) << "a repeated name keeps its earliest date";
    EXPECT_FALSE(record.record("", 1));
    EXPECT_FALSE(record.record("Two\nLines", 1));
    EXPECT_FALSE(record.record("Tab\tName", 1));
    EXPECT_FALSE(record.contains("Two\nLines"));
    EXPECT_EQ(AchievementRecord(path).getEntries().size(), 2u);
}

TEST(AchievementRecord, AnUnwritableFileKeepsTheSessionsRecordInMemory) {
    testing::ScratchFolder folder;
    // A folder where the file should be: neither readable as a record nor replaceable.
    const std::string path = folder / "taken";
    std::filesystem::create_directories(std::filesystem::path(path) / "inside");
    AchievementRecord record(path);
    EXPECT_TRUE(record.record("LoserAchievement", 5));
    EXPECT_TRUE(record.contains("LoserAchievement"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(AchievementRecord, WithoutAFileItLivesInMemory) {
    AchievementRecord record("");
    EXPECT_TRUE(record.record("LoserAchievement", 5));
    EXPECT_EQ(names(record), std::vector<std::string>{"LoserAchievement"});
}

}  // namespace
}  // namespace Tavrino
