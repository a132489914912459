/*
 * Checks that setDamagedFileAside renames a damaged store file to a fresh name beside it and
 * returns that name. Each test puts short texts at the store's path, calls the function and
 * compares what the temporary folder then holds with what was written. The fixture makes no store
 * itself, so a test that skips the writing step has nothing to move.
 */
#include "engine/platform/DamagedFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class DamagedFileTest : public ::testing::Test {
protected:
    fs::path file() const { return folder_ / "progress.sqlite"; }

    Tavrino::testing::TestFolder folder_{"tavrino-damaged"};
};

TEST_F(DamagedFileTest, MovesTheFileWithItsJournalsAsideAndDropsTheIndex) {
    writeBytes(file(), "damaged");
    writeBytes(file().string() + "-wal", "log");
    writeBytes(file().string() + "-journal", "journal");
    // The index is the one side file that must vanish: the listing at the end has no -shm name.
    writeBytes(file().string() + "-shm", "index");
    Result<std::string> moved = setDamagedFileAside(file().string());
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_TRUE(std::regex_match(*moved, std::regex(".*/progress\\.sqlite\\.corrupt-[0-9]{8}-[0-9]{6}")));
    EXPECT_EQ(readBytes(*moved), "damaged");
    EXPECT_EQ(readBytes(*moved + "-wal"), "log");
    EXPECT_EQ(readBytes(*moved + "-journal"), "journal");
    const std::string name = fs::path(*moved).filename().string();
    // The exact list also shows that nothing is left under the old name.
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre(name, name + "-journal", name + "-wal"));
}

TEST_F(DamagedFileTest, NeverMovesAFileOverAnEarlierOne) {
    const std::string contents[] = {"first damaged file", "second damaged file", "third damaged file"};
    std::vector<std::string> names;
    // These moves usually fall within one second, so their timestamps can be equal. With the first
    // file at N and a journal at N-2-wal, the second move then has to pass over both names.
    for (const std::string& bytes : contents) {
        writeBytes(file(), bytes);
        Result<std::string> moved = setDamagedFileAside(file().string());
        ASSERT_TRUE(moved.ok()) << moved.error();
        names.push_back(*moved);
        // A journal left under the next free name takes that name too.
        writeBytes(*moved + "-2-wal", "a journal of its own");
    }
    // Read after the last move, so that an overwritten earlier file shows up as wrong contents.
    std::vector<std::string> moved;
    for (const std::string& name : names) moved.push_back(readBytes(name));
    EXPECT_THAT(moved, ::testing::ElementsAre(contents[0], contents[1], contents[2]));
}

TEST_F(DamagedFileTest, FailsNamingAFileThatCannotBeMoved) {
    Result<std::string> moved = setDamagedFileAside(file().string());
    EXPECT_EQ(moved.error(), file().string() + ": not a valid store and cannot be moved aside (No such file or directory)");
}

}  // namespace
}  // namespace engine
