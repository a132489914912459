/*
 * Installs the build into a temporary folder and checks that the result stands on its own. It
 * looks for the programs, desktop entry, font and icons, reads icon sizes straight from the PNG
 * headers, then starts the installed game from an unrelated folder and searches its output for
 * complaints.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// The width and height a PNG's header gives; zeros for anything else.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the first chunk's length and type at 4 bytes each,
    // then the width at 16 and the height at 20. A file that is absent or shorter gives zeros,
    // which match no expected size.
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    // PNG stores numbers with the high byte first: 0, 0, 1, 0 gives 256. Each byte is widened to
    // unsigned before the shift, so a high byte of 128 or more cannot overflow a signed int.
    auto word = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST(Install, TheInstalledGameStartsFromAnyFolderWithItsAssetsEntryAndIcons) {
    testing::TestFolder prefix;
    testing::TestFolder elsewhere;
    const testing::CommandOutput install = testing::runCommand(std::string("'") + TAVRINO_CMAKE + "' --install '" +
                                                            TAVRINO_BUILD_DIR + "' --prefix '" + prefix.path().string() + "'");
    // Everything below reads the installed files, so a failed install ends the test here with its
    // output.
    ASSERT_EQ(install.exitCode, 0) << install.text;
    const fs::path root = prefix.path();
    for (const char* program : {"tavrino", "tavrino-sim", "tavrino-level-linter"}) {
        EXPECT_TRUE(fs::is_regular_file(root / "games" / program)) << program;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "share/applications/tavrino.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/games/tavrino/assets/fonts/Neris-Black.otf"));
    // Each icon must have the size its folder is named after, so the one in 48x48 has to be 48
    // pixels on both sides.
    for (std::uint32_t side : {16u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        EXPECT_EQ(pngSize(root / "share/icons/hicolor" / size / "apps/tavrino.png"), std::make_pair(side, side)) << size;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "share/icons/hicolor/scalable/apps/tavrino.svg"));
    // The window's own icon is decoded at every start: at the size a window shows, not a large one.
    EXPECT_EQ(pngSize(root / "share/games/tavrino/assets/graphics/common/icon.png"), std::make_pair(64u, 64u));

    // Past the splash and into the title, from a folder with no assets in it.
    const std::string game = "cd '" + elsewhere.path().string() + "' && '" + (root / "games/tavrino").string() +
                             "' --headless --verbose --frames 90 --data-dir '" + (elsewhere / "data").string() + "'";
    // The command is run directly because runGame would start the built executable, not the
    // installed one.
    const testing::CommandOutput run = testing::runCommand(game);
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(run.text.find("missing"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("no icon"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace Tavrino
