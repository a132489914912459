#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/host/ScratchFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// Runs a shell command; its exit code and, in `output`, what it printed on both streams.
int run(const std::string& command, std::string& output) {
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, TheInstalledGameStartsFromAnyFolderWithItsAssetsEntryAndIcon) {
    testing::ScratchFolder prefix;
    testing::ScratchFolder elsewhere;
    ASSERT_FALSE(prefix.path().empty());
    std::string output;
    ASSERT_EQ(run(std::string("'") + TAVRINO_CMAKE + "' --install '" + TAVRINO_BUILD_DIR + "' --prefix '" +
                      prefix.path().string() + "'",
                  output),
              0)
        << output;
    const fs::path root = prefix.path();
    EXPECT_TRUE(fs::is_regular_file(root / "bin/tavrino"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/applications/tavrino.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/icons/hicolor/256x256/apps/tavrino.png"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/tavrino/assets/fonts/Neris-Black.otf"));

    output.clear();
    // Past the splash and into the title, from a folder with no assets in it.
    const std::string game = "cd '" + elsewhere.path().string() + "' && '" + (root / "bin/tavrino").string() +
                             "' --headless --verbose --frames 90 --data-dir '" + (elsewhere / "data") + "'";
    EXPECT_EQ(run(game, output), 0) << output;
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;
    EXPECT_EQ(output.find("no icon"), std::string::npos) << output;
}

}  // namespace
}  // namespace Tavrino
