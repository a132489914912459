/*
 * Converts levels between JSON text and LevelDescription in both directions and compares the
 * results. Shipped files must come back byte for byte, a sparse text must gain its defaults and
 * survive another round trip, and faulty levels must be refused on writing as on reading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "simulation/LevelDescription.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {
namespace {

TEST(LevelDescription, WritesEveryShippedLevelBackByteForByte) {
    const std::filesystem::path pack =
        std::filesystem::path(engine::FileUtils::getInstance().getAssetRoot()) / "data/levels/brastelin.standard";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pack)) {
        // packspec.json lies among the levels but is not read as one.
        if (entry.path().extension() != ".json" || entry.path().filename() == "packspec.json") continue;
        SCOPED_TRACE(entry.path().string());
        engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(entry.path().string());
        ASSERT_TRUE(text) << text.error();
        engine::Result<LevelDescription> level = LevelDescription::fromJson(*text);
        ASSERT_TRUE(level) << level.error();
        // The text is compared, not the parsed level, so spacing, member order and number format
        // count too.
        EXPECT_EQ(level->toJson().valueOr("refused"), *text);
        ++levels;
    }
    // Without this a folder with no levels would pass, as the loop would check nothing.
    EXPECT_GT(levels, 20);
}

TEST(LevelDescription, ReadsWhatTheFileLeavesOutAsTheGameDoes) {
    // Short rows, a missing row, a spider without a heading or speed, water without "hermetic".
    const char* json = R"({"size": {"width": 3, "height": 3}, "spawnInfo": {"position": {"x": 1, "y": 1}},
        "blocks": [[1], [1, 0, 4]],
        "entities": [{"position": {"x": 1, "y": 1}, "first": {"x": 0, "y": 1}, "second": {"x": 2, "y": 1}}],
        "areas": [{"position": {"x": 0, "y": 2}, "width": 3, "height": 1}]})";
    engine::Result<LevelDescription> level = LevelDescription::fromJson(json);
    ASSERT_TRUE(level) << level.error();
    // Row by row, three cells each: the short row 0 becomes 1, 0, 0 and the missing row 2 becomes
    // 0, 0, 0.
    EXPECT_EQ(level->blocks, (std::vector<int>{1, 0, 0, 1, 0, 4, 0, 0, 0}));
    EXPECT_FALSE(level->bigBall);
    ASSERT_EQ(level->spiders.size(), 1u);
    EXPECT_EQ(level->spiders[0].heading, "");
    EXPECT_EQ(level->spiders[0].speed, 1);
    ASSERT_EQ(level->waters.size(), 1u);
    EXPECT_TRUE(level->waters[0].hermetic);
    // Written and read again, it is the same level.
    engine::Result<std::string> written = level->toJson();
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(LevelDescription::fromJson(*written).valueOr({}), *level);
}

TEST(LevelDescription, RefusesToWriteOrReadWhatTheGameRefuses) {
    LevelDescription level = LevelDescription::empty(4, 3);
    // Column 9 is outside a width of 4, whose last column is 3.
    level.spawnX = 9;
    EXPECT_EQ(level.toJson().error(), "the spawn (9, 0) is not a cell of the level's 4 × 3");
    EXPECT_EQ(LevelDescription::fromJson("[]").error(), "the level is not a JSON object");
}

}  // namespace
}  // namespace Tavrino
