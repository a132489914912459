/*
 * Checks the asset list reader by writing small lists to real files and comparing the parsed
 * entries or the exact error text.
 */
#include "tools/asset-manifest/AssetManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// An asset list written to a file in a folder of its own for one test, removed afterwards.
struct ListFile {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // reader finds the whole text.
    explicit ListFile(const std::string& text) { std::ofstream(path) << text; }

    // Must stay declared before `path`, which is built from it: members are initialised in
    // declaration order.
    testing::TestFolder folder{"tavrino-asset-list"};
    const std::string path = (folder / "assets.txt").string();
};

TEST(AssetManifest, ReadsImagesSheetsFramesAndFiles) {
    // The trailing comment on the image line matters: if the reader kept it, its words would count
    // as resolutions and be refused as unknown.
    ListFile list(
        "# a comment\n"
        "image graphics/{res}/sun.png 1x 2x  # resolutions follow the path\n"
        "sheet tiles graphics/{res}/sprites.plist 1x 2x\n"
        "frame tiles wall.png\n"
        "frame tiles floor.png\n"
        "file data/packs.json\n");
    engine::Result<AssetManifest> manifest = AssetManifest::fromFile(list.path);
    ASSERT_TRUE(manifest) << manifest.error();
    ASSERT_EQ(manifest->images.size(), 1u);
    EXPECT_EQ(manifest->images[0].at("2x"), "graphics/2x/sun.png");
    const AssetManifest::Sheet* tiles = manifest->findSheet("tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->at("1x"), "graphics/1x/sprites.plist");
    // Frames keep the list's order, so wall.png stays ahead of floor.png rather than being sorted.
    EXPECT_EQ(tiles->frames, (std::vector<std::string>{"wall.png", "floor.png"}));
    EXPECT_EQ(manifest->files, std::vector<std::string>{"data/packs.json"});
}

TEST(AssetManifest, RefusesAMistakeNamingTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"image\n", "1: image without a path"},
        {"sheet tiles\n", "1: sheet without a path"},
        {"image a.png 2x\n", "1: a path has {res} exactly when resolutions follow it"},
        {"image {res}/a.png\n", "1: a path has {res} exactly when resolutions follow it"},
        {"image {res}/a.png 5x\n", "1: unknown resolution \"5x\""},
        {"sheet s s.plist\nsheet s t.plist\n", "2: sheet \"s\" listed twice"},
        {"frame s a.png\n", "1: frame of the unlisted sheet \"s\""},
        {"sheet s s.plist\nframe s a.png\nframe s a.png\n", "3: frame \"a.png\" listed twice"},
        {"sheet s s.plist\nframe s\n", "2: a frame line is: frame <sheet> <name>"},
        {"file\n", "1: a file line is: file <path>"},
        {"\n# nothing yet\npicture a.png\n", "3: unknown kind \"picture\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ListFile list(c.text);
        EXPECT_EQ(AssetManifest::fromFile(list.path).error(), list.path + ":" + c.fault);
    }
}

TEST(AssetManifest, RefusesAListItCannotRead) {
    EXPECT_EQ(AssetManifest::fromFile("/no/such/assets.txt").error(), "/no/such/assets.txt: cannot read the asset list");
}

}  // namespace
}  // namespace Tavrino
