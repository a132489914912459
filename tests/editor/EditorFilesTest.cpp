/*
 * Checks how levels go to disk and come back: the names of the files kept beside a level, when an
 * autosave is offered, and what happens when a file cannot be written or read. Tests that touch
 * the disk work in a TestFolder of their own, mostly with a small blank level. Errors are expected
 * to begin with the level's path and a colon and to stay on one line. A failed save must also
 * leave the old file whole.
 */
#include "editor/EditorFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorDocument.h"
#include "simulation/LevelFormat.h"
#include "tests/support/RestrictedChild.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives empty text, just like an empty file, so a test that cares
// about the difference asks whether the file exists.
std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The autosave adds its ending to the full name, while the proof replaces ".json"; a path without
// that ending simply gets ".proof" added.
TEST(EditorFiles, NamesTheAutosaveAndTheProofBesideTheLevel) {
    EXPECT_EQ(EditorFiles::autosavePathOf("levels/mine.json"), "levels/mine.json.autosave");
    EXPECT_EQ(EditorFiles::proofPathOf("levels/mine.json"), "levels/mine.proof");
    EXPECT_EQ(EditorFiles::proofPathOf("levels/mine"), "levels/mine.proof");
}

TEST(EditorFiles, OffersOnlyAnAutosaveNewerThanTheLevel) {
    testing::TestFolder folder;
    const std::string level = (folder / "mine.json").string();
    const LevelDescription blank = EditorDocument::blank(8, 6).value().getLevel();
    EXPECT_FALSE(EditorFiles::hasNewerAutosave(level));
    ASSERT_TRUE(EditorFiles::writeAutosave(level, blank));
    EXPECT_TRUE(EditorFiles::hasNewerAutosave(level)) << "an autosave of a level never saved";
    ASSERT_TRUE(EditorFiles::write(level, blank));
    // The times are set by hand, five seconds to either side, because two files written one right
    // after the other may carry the same time.
    fs::last_write_time(EditorFiles::autosavePathOf(level), fs::last_write_time(level) - std::chrono::seconds(5));
    EXPECT_FALSE(EditorFiles::hasNewerAutosave(level));
    fs::last_write_time(EditorFiles::autosavePathOf(level), fs::last_write_time(level) + std::chrono::seconds(5));
    EXPECT_TRUE(EditorFiles::hasNewerAutosave(level));
    EditorFiles::dropAutosave(level);
    EXPECT_FALSE(fs::exists(EditorFiles::autosavePathOf(level)));
}

TEST(EditorFiles, ASaveThatCannotBeWrittenLeavesTheOldFileAndSaysWhyInOneLine) {
    struct Case {
        const char* what;
        mode_t folderMode;
        rlim_t maxFileSize;
    };
    // Mode 0555 takes away the right to create files in the folder. In the second case the folder
    // is writable, but a file size limit of 0 lets no byte be written, which acts like a full
    // disk.
    const Case cases[] = {{"a read-only folder", 0555, RLIM_INFINITY}, {"a full disk", 0777, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestFolder folder;
        const std::string level = (folder / "mine.json").string();
        EditorDocument document = EditorDocument::blank(8, 6).value();
        ASSERT_TRUE(EditorFiles::write(level, document.getLevel()));
        const std::string saved = textOf(level);
        // The document now differs from the file, so a write that got through would show in the
        // text compared below.
        ASSERT_TRUE(document.paint(EditorDocument::Brush::CELL, {3, 3}, {3, 3}, 1));
        ::chmod(folder.path().c_str(), c.folderMode);
        const std::string output = testing::runRestricted(
            [&] {
                engine::Result<> written = EditorFiles::write(level, document.getLevel());
                // The outcome is printed because the output is what runRestricted hands back to
                // the checks below.
                std::fprintf(stderr, "%s\n", written ? "written" : written.error().c_str());
            },
            c.maxFileSize);
        ::chmod(folder.path().c_str(), 0755);
        // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
        // means the message begins with the path.
        EXPECT_EQ(output.rfind(level + ": ", 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_EQ(textOf(level), saved);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"mine.json"}) << "no part of the new file is left";
    }
}

TEST(EditorFiles, ReadsBackWhatItWrote) {
    testing::TestFolder folder;
    const std::string level = (folder / "mine.json").string();
    EditorDocument document = EditorDocument::blank(8, 6).value();
    ASSERT_TRUE(document.placeListener("ring", {3, 3}));
    ASSERT_TRUE(EditorFiles::write(level, document.getLevel()));
    // A failed read falls back to a default level, which does not equal the one with the ring, so
    // the check fails without touching a missing value.
    EXPECT_EQ(EditorFiles::read(level).valueOr({}), document.getLevel());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // read. "{}" is valid JSON, which makes the error come from the level's contents and not from
    // parsing.
    std::ofstream(level) << "{}";
    EXPECT_EQ(EditorFiles::read(level).error(), level + ": \"size\" is missing");
}

TEST(EditorFiles, RefusesALevelFileItCannotReadInOneLineNamingIt) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"a file larger than any level", [](const fs::path& path) {
             std::ofstream(path) << "{}";
             // Stretching the file to one byte past the limit avoids writing that much text.
             fs::resize_file(path, LevelFormat::MAX_FILE_SIZE + 1);
         }},
        {"not JSON", [](const fs::path& path) { std::ofstream(path) << "{\"size\": "; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestFolder folder;
        const fs::path level = folder / "mine.json";
        c.make(level);
        engine::Result<LevelDescription> read = EditorFiles::read(level.string());
        // The error is read below, so the test must stop here if the read succeeded.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().rfind(level.string() + ": ", 0), 0u) << read.error();
        EXPECT_EQ(read.error().find('\n'), std::string::npos) << read.error();
    }
}

TEST(EditorFiles, SetsAnUnreadableLevelAsideUnderANameNotYetTaken) {
    testing::TestFolder folder;
    const std::string level = (folder / "mine.json").string();
    // A first set-aside is already there: the second goes beside it, and neither is lost.
    std::ofstream(level + ".unreadable") << "first";
    std::ofstream(level) << "second";
    engine::Result<std::string> moved = EditorFiles::setAside(level);
    ASSERT_TRUE(moved) << moved.error();
    // The plain name counts as the first, so the numbers begin at 2.
    EXPECT_EQ(*moved, level + ".unreadable-2");
    EXPECT_FALSE(std::filesystem::exists(level));
    EXPECT_EQ(textOf(level + ".unreadable"), "first");
    EXPECT_EQ(textOf(*moved), "second");

    // The level has already been moved away, so a second call has nothing to move and must say so.
    engine::Result<std::string> gone = EditorFiles::setAside(level);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().rfind(level + ": cannot be moved aside", 0), 0u) << gone.error();
}

}  // namespace
}  // namespace Tavrino
