/*
 * Checks that a run is written as a text file, named after its pack, level and kind, into a folder
 * of the player's data. A caller first asks for the exports folder and then passes it to the
 * write, and both give either a path or an error. The tests compare the file's content with the
 * run's own text.
 */
#include "progress/RunExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

// A file that cannot be opened gives an empty text, so a missing export fails the comparison with
// the run's text.
std::string readWhole(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class RunExportTest : public TemporaryUserData {
protected:
    // Only the speed varies: 50 makes the run an assisted one, the default an unassisted one.
    RunFile run(int speed = Replay::NORMAL_SPEED) {
        return RunFile("brastelin.standard", 5, 300, Replay(0xff, {{0, BallHandler::RIGHT, true}}, speed));
    }
};

TEST_F(RunExportTest, WritesTheRunFileIntoTheDataFoldersExportsOneFileForEachLevelAndKind) {
    engine::Result<std::string> folder = RunExport::exportsFolder();
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(std::filesystem::path(*folder).filename(), "exports");
    struct Case {
        RunFile run;
        const char* name;
    };
    const Case cases[] = {{run(), "brastelin.standard-5-unassisted.run"}, {run(50), "brastelin.standard-5-assisted.run"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<std::string> written = RunExport::write(c.run, *folder);
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(*written, (std::filesystem::path(*folder) / c.name).string());
        EXPECT_EQ(readWhole(*written), c.run.toText());
    }
}

TEST_F(RunExportTest, NamesTheFolderItCannotWriteInto) {
    // A regular file takes the path, so no folder can be made or used there.
    const std::string blocked = (std::filesystem::path(engine::KeyValueStore::getInstance().getDataFolder()) / "taken").string();
    std::ofstream(blocked) << "a file where the folder would be";
    engine::Result<std::string> written = RunExport::write(run(), blocked);
    ASSERT_FALSE(written);
    // Searching backwards from position 0 can match only at the start, so the error has to begin
    // with the path.
    EXPECT_EQ(written.error().rfind(blocked + ": ", 0), 0u) << written.error();
}

TEST_F(RunExportTest, HasNoExportsFolderWithoutADataFolder) {
    // A level author's play of a level file reads the store and writes nothing.
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const std::string path = store.getPath();
    // Reopens the same file, so only the read-only mode can be the reason that there is no folder.
    ASSERT_TRUE(store.openForReading(path).ok());
    EXPECT_FALSE(RunExport::exportsFolder());
}

}  // namespace
}  // namespace Tavrino
