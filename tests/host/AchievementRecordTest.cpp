/*
 * Runs the achievement record against real files in a temporary folder and, in one case, with no
 * path at all. Names go in with a time and stay in memory until save() writes them; building a
 * second record on the same path then shows what reached the disk. Entries come back sorted by
 * time and not by order of recording, and the checks that index into them depend on that.
 */
#include "host/AchievementRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

// Reduces the entries to their names in stored order, so one comparison covers both content and
// sorting.
std::vector<std::string> names(const AchievementRecord& record) {
    std::vector<std::string> result;
    for (const AchievementRecord::Entry& entry : record.getEntries()) result.push_back(entry.name);
    return result;
}

TEST(AchievementRecord, KeepsTheFirstUnlockAcrossRestartsEarliestFirst) {
    testing::TestFolder folder;
    const std::string path = folder / "record.txt";
    {
        AchievementRecord record(path);
        EXPECT_TRUE(record.record("LoserAchievement", 2000));
        EXPECT_TRUE(record.record("SmallBubbleAchievement", 1000));
        EXPECT_FALSE(record.record("LoserAchievement", 3000)) << "a repeat keeps the first date";
        ASSERT_TRUE(record.save().ok());
    }
    // The first record went out of scope with the block above, so whatever this one holds can only
    // come from the file.
    AchievementRecord reopened(path);
    ASSERT_EQ(reopened.getEntries().size(), 2u);
    EXPECT_EQ(names(reopened), (std::vector<std::string>{"SmallBubbleAchievement", "LoserAchievement"}));
    EXPECT_EQ(reopened.getEntries()[1].firstUnlocked, 2000);
    // The distance from the iterator to the end counts the folder's entries; a temporary file left
    // behind by save() would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing left beside the record";
}

TEST(AchievementRecord, SkipsDamagedLinesAndRefusesNamesItCouldNotReadBack) {
    testing::TestFolder folder;
    const std::string path = folder / "record.txt";
    // Of these seven lines three survive: Good at 100, Good at 40 and Last at 7, which is read
    // although no line break follows it. The two Good lines merge into 40, and 7 sorts before 40,
    // so Last comes first.
    std::ofstream(path) << "Good\t100\nno tab here\nBadTime\t12x\nEmptyTime\t\n\t50\nGood\t40\nLast\t7";
    AchievementRecord record(path);
    EXPECT_EQ(names(record), (std::vector<std::string>{"Last", "Good"}));
    EXPECT_EQ(record.getEntries()[1].firstUnlocked, 40) << "a repeated name keeps its earliest date";
    // Tab and line break are the file's own separators, and a line with nothing before its tab was
    // skipped above, so such names would be lost on reading.
    EXPECT_FALSE(record.record("", 1));
    EXPECT_FALSE(record.record("Two\nLines", 1));
    EXPECT_FALSE(record.record("Tab\tName", 1));
    EXPECT_FALSE(record.contains("Two\nLines"));
    ASSERT_TRUE(record.save().ok());
    EXPECT_EQ(AchievementRecord(path).getEntries().size(), 2u);
}

TEST(AchievementRecord, AnUnwritableFileKeepsTheSessionsRecordInMemory) {
    testing::TestFolder folder;
    // A folder where the file should be: neither readable as a record nor replaceable.
    const std::string path = folder / "taken";
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear the
    // way for save() either.
    std::filesystem::create_directories(std::filesystem::path(path) / "inside");
    AchievementRecord record(path);
    EXPECT_TRUE(record.record("LoserAchievement", 5));
    const engine::Result<> saved = record.save();
    EXPECT_EQ(saved.error().rfind(path + ": cannot write the achievement record: ", 0), 0u) << saved.error();
    EXPECT_TRUE(record.contains("LoserAchievement"));
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // The names wait for the next save, which writes them once the file can be written.
    std::filesystem::remove_all(path);
    ASSERT_TRUE(record.save().ok());
    EXPECT_TRUE(AchievementRecord(path).contains("LoserAchievement"));
}

TEST(AchievementRecord, KeepsNewNamesInMemoryUntilSaved) {
    testing::TestFolder folder;
    const std::string path = folder / "record.txt";
    AchievementRecord record(path);
    EXPECT_TRUE(record.record("LoserAchievement", 5));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(record.save().ok());
    const auto written = std::filesystem::last_write_time(path);
    // Moving the time back an hour makes a second write visible even if both saves fall within one
    // tick of the file clock.
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    ASSERT_TRUE(record.save().ok());
    EXPECT_EQ(std::filesystem::last_write_time(path), written - std::chrono::hours(1)) << "nothing new, nothing written";
}

TEST(AchievementRecord, WithoutAFileItLivesInMemory) {
    AchievementRecord record("");
    EXPECT_TRUE(record.record("LoserAchievement", 5));
    EXPECT_EQ(names(record), std::vector<std::string>{"LoserAchievement"});
}

}  // namespace
}  // namespace Tavrino
