/*
 * Exercises replacing a file as a whole: bytes go to a temporary file first, and commit() puts
 * them at the target path. The tests drive this through writeWholeFile, which takes path and bytes
 * in one call, or through create, write and commit, where the steps can be interleaved or cut
 * short. Several tests end by listing the folder, since a stray temporary file would show up there
 * even when the target holds the right bytes.
 */
#include "engine/platform/WholeFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RestrictedChild.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WholeFileTest : public ::testing::Test {
protected:
    Tavrino::testing::TestFolder folder_{"tavrino-whole"};
};

TEST_F(WholeFileTest, ReplacesAnEarlierFileWithAllTheBytes) {
    const fs::path path = folder_ / "record.txt";
    std::ofstream(path) << "an older record, longer than the new one";
    // The explicit length of 10 keeps the zero byte after "new"; without it the string would end
    // there, at 3 characters. With the run of x the record is 100010 bytes.
    const std::string bytes = std::string("new\0record", 10) + std::string(100000, 'x');
    Result<> written = writeWholeFile(path.string(), bytes);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre("record.txt"));
}

TEST_F(WholeFileTest, RemovesOnlyTheTemporaryFilesOfKilledWritesFromAFolder) {
    struct Case {
        const char* name;
        bool isLeftover;
    };
    // A leftover is a nonempty name, then ".part-", digits, and optionally one more "-" with
    // digits, up to the end of the name. So "progress.sqlite.part-12345-3" goes, while
    // "notes.part-12-" and "notes.part-12-3-4" stay.
    const Case cases[] = {
        {"progress.sqlite.part-12345", true}, {"host-achievements.txt.part-7", true},
        {"progress.sqlite", false},           {"notes.part-", false},
        {".part-12", false},                  {"notes.part-12a", false},
        {"record.part-3.txt", false},         {"progress.sqlite.corrupt-20260101-000000", false},
        {"progress.sqlite.part-12345-3", true}, {"notes.part-12-", false},
        {"notes.part--3", false},             {"notes.part-12-3-4", false},
    };
    for (const Case& c : cases) std::ofstream(folder_ / c.name) << "half";
    // The name matches the leftover pattern, so being a folder is the one thing that keeps it.
    fs::create_directories(folder_ / "sync.part-5");
    WholeFile::removeLeftoversIn(folder_.path().string());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder_ / c.name), !c.isLeftover) << c.name;
    EXPECT_TRUE(fs::is_directory(folder_ / "sync.part-5")) << "only files are written whole";
    // No expectation follows: the call on an absent folder just has to return without throwing.
    WholeFile::removeLeftoversIn((folder_ / "missing").string());
}

TEST_F(WholeFileTest, TwoWritesOfOnePathInOneProcessKeepTheirOwnBytes) {
    const fs::path path = folder_ / "record.txt";
    Result<WholeFile> first = WholeFile::create(path.string());
    Result<WholeFile> second = WholeFile::create(path.string());
    ASSERT_TRUE(first.ok() && second.ok());
    // With a shared temporary name the two writes below would land in one file.
    EXPECT_NE(first->getTemporaryPath(), second->getTemporaryPath());
    ASSERT_TRUE(first->write("the first record").ok());
    ASSERT_TRUE(second->write("second").ok());
    // The first commit must not disturb the second's pending file: the path reads "the first
    // record" until the second commit replaces it.
    ASSERT_TRUE(first->commit().ok());
    EXPECT_EQ(readBytes(path), "the first record");
    ASSERT_TRUE(second->commit().ok());
    EXPECT_EQ(readBytes(path), "second");
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre("record.txt"));
}

TEST_F(WholeFileTest, LeavesWhatThePathHeldWhenAWriteFails) {
    // The writer below may run as another user; it may write here, so only the fault stops it.
    ::chmod(folder_.path().c_str(), 0777);
    fs::create_directories(folder_ / "taken");
    const fs::path kept = folder_ / "kept.txt";
    std::ofstream(kept) << "before";
    ::chmod(kept.c_str(), 0666);
    struct Case {
        const char* name;
        fs::path path;
        // Largest file the writer may produce, in bytes: 3 stops the 13-byte write part way, while
        // RLIM_INFINITY leaves the path as the cause of failure.
        rlim_t maxFileSize;
        const char* fault;
    };
    const Case cases[] = {
        {"a folder that is not there", folder_ / "missing" / "file.txt", RLIM_INFINITY, "No such file or directory"},
        {"a folder in the way", folder_ / "taken", RLIM_INFINITY, "Is a directory"},
        {"a full disk", kept, 3, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = Tavrino::testing::runRestricted(
            [&] {
                Result<> written = writeWholeFile(c.path.string(), "the new bytes");
                // The outcome is printed because runRestricted hands back text; a success would
                // print "written" and miss the expected fault.
                std::fprintf(stderr, "%s\n", written.ok() ? "written" : written.error().c_str());
            },
            c.maxFileSize);
        EXPECT_THAT(output, HasSubstr(c.fault));
        EXPECT_EQ(readBytes(kept), "before");
        EXPECT_TRUE(fs::is_empty(folder_ / "taken"));
        // A temporary file abandoned by the failed write would appear here as a third name.
        EXPECT_THAT(folder_.names(), ::testing::ElementsAre("kept.txt", "taken"));
    }
}

TEST_F(WholeFileTest, AFileDroppedBeforeItsCommitLeavesNothingBehind) {
    const fs::path path = folder_ / "store.sqlite";
    std::ofstream(path) << "before";
    {
        // The enclosing block ends the life of the uncommitted file, so its cleanup has run before
        // the checks after the block.
        Result<WholeFile> file = WholeFile::create(path.string(), 0600);
        ASSERT_TRUE(file.ok()) << file.error();
        // Shows there was something to clean up; otherwise the final listing would also pass if no
        // temporary file had been made.
        EXPECT_TRUE(fs::exists(file->getTemporaryPath()));
        ASSERT_TRUE(file->write("half").ok());
    }
    EXPECT_EQ(readBytes(path), "before");
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre("store.sqlite"));
}

TEST_F(WholeFileTest, GivesANewFileTheAskedPermissions) {
    const fs::path path = folder_ / "private";
    Result<WholeFile> file = WholeFile::create(path.string(), 0600);
    ASSERT_TRUE(file.ok()) << file.error();
    // A writer that fills the file by its name, as SQLite does.
    std::ofstream(file->getTemporaryPath(), std::ios::binary) << "by name";
    ASSERT_TRUE(file->commit().ok());
    EXPECT_EQ(readBytes(path), "by name");
    // The mask keeps the read, write and execute bits, and the exact comparison fails if commit()
    // leaves group or others with access.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace engine
