/*
 * Runs the game headless for 20 frames and judges it by its exit code and by what is left in the
 * folder the run was pointed at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

using testing::runGame;
using testing::TestFolder;

bool isEmpty(const std::filesystem::path& folder) { return std::filesystem::is_empty(folder); }

TEST(ScreenGallery, TriesTheScreensOnAScratchDataFolderThatItRemoves) {
    TestFolder temporary;
    for (const char* screen : {"store", "achievements"}) {
        SCOPED_TRACE(screen);
        // TMPDIR points the run at this folder. Both screens share it, so it must be empty again
        // before the second run starts.
        ASSERT_EQ(runGame(std::string("--headless --frames 20 --screen ") + screen, "TMPDIR=" + temporary.path().string()),
                  0);
        EXPECT_TRUE(isEmpty(temporary.path())) << "the scratch data folder is left behind";
    }
}

TEST(ScreenGallery, KeepsItsProgressInTheDataFolderItIsGiven) {
    TestFolder data;
    ASSERT_EQ(runGame("--headless --frames 20 --screen store --data-dir " + data.path().string()), 0);
    EXPECT_FALSE(isEmpty(data.path())) << "the progress store is in the given folder";
}

}  // namespace
}  // namespace Tavrino
