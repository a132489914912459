/*
 * Checks the way from an authored level's text to the game's level file: LevelSource::fromText
 * reads the text, levelJsonFor writes the JSON, and the linter judges the result. One small level
 * serves the tests of good input, while short texts with a single mistake each check the refusals.
 * Refusals are compared by part of their message, so rewording an error in the parser means
 * changing the table here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/level-compiler/LevelJson.h"
#include "tools/level-compiler/LevelSource.h"
#include "tools/level-linter/LevelLinter.h"

namespace Tavrino {
namespace {

// Three tests read this level, and their expected numbers are counted from its grid: nine columns
// by six rows, both counted from 0. '%' has no meaning until the legend line makes it block 21.
const char* const SMALL_LEVEL = R"(# two rooms
ball big
legend % 21
grid
#########
#@.R....#
#.......#
#~~~/%E.#
#~~~##..#
#########
end
spider 1 1  1 1 3 1 right 2
spike 5 2 top big
route 3 1 0.3
)";

// The ASSERT on the result has to come before it is dereferenced; on failure it prints the
// parser's message and ends the test.
TEST(LevelSource, ReadsGridLegendAndObjectLines) {
    engine::Result<LevelSource> read = LevelSource::fromText(SMALL_LEVEL);
    ASSERT_TRUE(read) << read.error();
    const LevelSource& level = *read;
    EXPECT_EQ(level.width, 9);
    EXPECT_EQ(level.height, 6);
    EXPECT_TRUE(level.bigBall);
    EXPECT_EQ(level.spawnX, 1);
    EXPECT_EQ(level.spawnY, 1);
    // Row 3 is "#~~~/%E.#": the wall is 1, the three water cells are blanked to 0, '/' is 4, '%'
    // is 21 by the legend, and the exit's cell stays 0 under its marker.
    EXPECT_EQ(level.blocks[3], (std::vector<int>{1, 0, 0, 0, 4, 21, 0, 0, 1}));
    // The ring, the exit and the spike in file order: grid markers first, then object lines;
    // route lines are for the replay finder and make no object.
    ASSERT_EQ(level.listeners.size(), 3u);
    EXPECT_EQ(level.listeners[0].type, "ring");
    EXPECT_EQ(level.listeners[0].x, 3);
    EXPECT_EQ(level.listeners[0].direction, "top");
    // The format's own word for the exit that 'E' places.
    EXPECT_EQ(level.listeners[1].type, "leavesite");
    EXPECT_EQ(level.listeners[1].y, 3);
    // Only the object line can give this size, as the grid's spike characters all make small ones.
    EXPECT_EQ(level.listeners[2].size, "big");
    // The six '~' cells in rows 3 and 4 join into a single rectangle, three wide and two high from
    // cell (1, 3).
    ASSERT_EQ(level.waters.size(), 1u);
    EXPECT_EQ(level.waters[0].x, 1);
    EXPECT_EQ(level.waters[0].y, 3);
    EXPECT_EQ(level.waters[0].width, 3);
    EXPECT_EQ(level.waters[0].height, 2);
    ASSERT_EQ(level.spiders.size(), 1u);
    EXPECT_EQ(level.spiders[0].speed, 2);
}

TEST(LevelSource, AWaterLineIsHermeticUnlessItEndsWithOpen) {
    struct Case {
        const char* line;
        bool hermetic;
    };
    // Five by three cells.
    const std::string grid = "grid\n@....\n.....\n.....\nend\n";
    // Both lines cover columns 1 to 3 of row 1, inside the grid, so that the last word is the only
    // difference between the cases.
    const Case cases[] = {
        {"water 1 1 3 1", true},
        {"water 1 1 3 1 open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Result<LevelSource> level = LevelSource::fromText(grid + c.line + "\n");
        ASSERT_TRUE(level) << level.error();
        ASSERT_EQ(level->waters.size(), 1u);
        EXPECT_EQ(level->waters[0].hermetic, c.hermetic);
        // The flag is followed into the written file as well, since levelJsonFor copies the water
        // field by field.
        engine::Result<std::string> json = levelJsonFor(*level);
        ASSERT_TRUE(json) << json.error();
        EXPECT_NE(json->find(std::string("\"hermetic\":") + (c.hermetic ? "true" : "false")), std::string::npos)
            << *json;
    }
}

TEST(LevelSource, ReadsASourceSavedWithAByteOrderMarkAsTheSameLevel) {
    engine::Result<LevelSource> plain = LevelSource::fromText(SMALL_LEVEL);
    // These three bytes are the UTF-8 byte order mark. Left in place they would stand before the
    // '#' of the first line and be read as an unknown object type.
    engine::Result<LevelSource> marked = LevelSource::fromText(std::string("\xEF\xBB\xBF") + SMALL_LEVEL);
    ASSERT_TRUE(plain) << plain.error();
    ASSERT_TRUE(marked) << marked.error();
    // The two fallbacks differ on purpose: if both levels failed to become JSON, equal fallbacks
    // would let the test pass.
    EXPECT_EQ(levelJsonFor(*marked).valueOr("marked"), levelJsonFor(*plain).valueOr("plain"));
}

TEST(LevelSource, RefusesMistakesNamingTheLineAndCell) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"grid\n#@x#\nend\n", "line 2: unknown character 'x' at cell (2, 0)"},
        {"grid\n#..#\nend\n", "has no spawn"},
        {"grid\n#@@#\nend\n", "line 2: a second spawn '@' at cell (2, 0)"},
        {"grid\n#@#\n", "no \"end\" line"},
        {"ball large\ngrid\n@\nend\n", "line 1: the ball is small or big"},
        {"grid\n@~~\n.~\nend\n", "does not form a rectangle"},
        {"grid\n@~.\n~~.\nend\n", "does not form a rectangle"},
        {"grid\n@\nend\nring 1 x\n", "line 4: \"x\" is not a number"},
        {"ring 1 1\n", "no grid"},
        // Only what the game reads gets through, each refusal naming its line.
        {"grid\n@\nend\nri\"ng 1 1\n", "line 4: \"ri\"ng\" is no object type"},
        {"grid\n@\nend\nbubble 1 1\n", "line 4: \"bubble\" is no object type"},
        {"grid\n@\nend\nring nan 1\n", "line 4: \"nan\" is not a number"},
        {"grid\n@\nend\nwater 1 1 inf 1\n", "line 4: \"inf\" is not a number"},
        {"grid\n@\nend\nwater 1 1 1 1 closed\n", "line 4: water ends with \"open\" or nothing, not closed"},
        {"grid\n@\nend\nring 1 1e7\n", "line 4: \"1e7\" is not a number from"},
        {"grid\n@\nend\nring 1 1 up\n", "line 4: \"up\" is no direction"},
        {"grid\n@\nend\nspike 1 1 top huge\n", "line 4: \"huge\" is no size"},
        {"grid\n@\nend\nspider 1 1 1 1 3 1 sideways\n", "line 4: \"sideways\" is no spider direction"},
        {"legend % 9\ngrid\n@\nend\n", "line 1: \"9\" is no block id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Result<LevelSource> level = LevelSource::fromText(c.text);
        // EXPECT rather than ASSERT, so that one wrong case does not hide the ones after it; the
        // trace above shows which text failed.
        EXPECT_FALSE(level) << "accepted";
        EXPECT_NE(level.error().find(c.message), std::string::npos) << level.error();
    }
}

TEST(LevelJson, WritesALevelTheLinterAccepts) {
    engine::Result<LevelSource> level = LevelSource::fromText(SMALL_LEVEL);
    ASSERT_TRUE(level) << level.error();
    engine::Result<std::string> written = levelJsonFor(*level);
    ASSERT_TRUE(written) << written.error();
    const std::string& json = *written;
    // Every object and every row of blocks on a line of its own.
    EXPECT_NE(json.find("\n  \"spawnInfo\": {\"position\":{\"x\":1,\"y\":1},\"type\":\"big\"},\n"), std::string::npos) << json;
    // The same row 3 as in the parsing test, now as text: the brackets, the indent and the closing
    // comma show that it has a line to itself.
    EXPECT_NE(json.find("\n    [1,0,0,0,4,21,0,0,1],\n"), std::string::npos);
    EXPECT_NE(json.find("\"width\":3,\"height\":2,\"hermetic\":true}"), std::string::npos);
    // Compared with an empty list rather than tested for emptiness, so that a failure prints what
    // the linter found.
    EXPECT_EQ(lintLevel("small", json), std::vector<std::string>{});
}

TEST(LevelJson, RefusesALevelTheGameWouldRefuse) {
    // Built by hand because fromText never returns such a level: it insists on a grid with a
    // spawn.
    LevelSource empty;  // no grid at all: a 0 × 0 level
    engine::Result<std::string> json = levelJsonFor(empty);
    EXPECT_FALSE(json) << "written";
    // levelJsonFor puts the words before the second colon in front of the game's own refusal, so
    // this checks both parts of the message.
    EXPECT_NE(json.error().find("the game refuses the compiled level: the size 0 × 0"), std::string::npos)
        << json.error();
}

}  // namespace
}  // namespace Tavrino
