#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledGameStartsFromAnyFolderWithItsAssetsEntryAndIcon) {
    testing::TestFolder prefix;
    testing::TestFolder elsewhere;
    const testing::CommandOutput install = testing::runCommand(std::string("'") + TAVRINO_CMAKE + "' --install '" +
                                                            TAVRINO_BUILD_DIR + "' --prefix '" + prefix.path().string() + "'");
    ASSERT_EQ(install.exitCode, 0) << install.text;
    const fs::path root = prefix.path();
    EXPECT_TRUE(fs::is_regular_file(root / "bin/tavrino"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/applications/tavrino.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/icons/hicolor/256x256/apps/tavrino.png"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/tavrino/assets/fonts/Neris-Black.otf"));

    // Past the splash and into the title, from a folder with no assets in it.
    const std::string game = "cd '" + elsewhere.path().string() + "' && '" + (root / "bin/tavrino").string() +
                             "' --headless --verbose --frames 90 --data-dir '" + (elsewhere / "data").string() + "'";
    const testing::CommandOutput run = testing::runCommand(game);
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(run.text.find("missing"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("no icon"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace Tavrino
