/*
 * Checks the linter's messages for single levels and for whole packs. The level cases build JSON
 * in memory from one sound level with a piece swapped, and look for the expected words among the
 * messages. The pack cases write real files into a folder of their own, since the pack check reads
 * from disk. Where a test compares the whole list, it also proves that no other fault was
 * reported, so the rest of its input has to stay sound.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>

#include "progress/JSONPackInfoParser.h"
#include "simulation/LevelFormat.h"
#include "tools/level-linter/LevelLinter.h"

namespace Tavrino {
namespace {

// A sound 6 × 4 level; each case swaps one piece of it for a faulty one.
std::string level(const std::string& blocks, const std::string& listeners, const std::string& spawn = "{\"x\": 1, \"y\": 2}",
                  const std::string& extra = "") {
    // blocks and listeners are the insides of their arrays, without the outer brackets, so a case
    // can append to them with a comma; extra follows the last member and must bring its own
    // leading comma.
    return "{\"size\": {\"width\": 6, \"height\": 4}, \"spawnInfo\": {\"position\": " + spawn + "}, \"listeners\": [" +
           listeners + "], \"blocks\": [" + blocks + "]" + extra + "}";
}

// The first row is y 0 and y grows downwards. The open cells are x 1 to 4 in rows 1 and 2, and the
// default spawn (1, 2) is one of them.
const std::string GRID = "[1,1,1,1,1,1],[1,0,0,0,0,1],[1,0,0,0,0,1],[1,1,1,1,1,1]";
// The exit covers 2 × 2 cells from its position, here x 3 to 4 and y 1 to 2, so it just fits the
// open part of GRID. Objects that a case appends start at listeners[2].
const std::string GOALS =
    "{\"type\": \"ring\", \"position\": {\"x\": 1, \"y\": 1}}, {\"type\": \"leavesite\", \"position\": {\"x\": 3, \"y\": 1}}";

// The other cases rest on this one: if the base level had a fault of its own, a swapped piece
// could not be told from it.
TEST(LevelLinter, AcceptsASoundLevel) { EXPECT_EQ(lintLevel("1 (test)", level(GRID, GOALS)), std::vector<std::string>{}); }

TEST(LevelLinter, NamesTheLevelAndCellOfEachFault) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Some limits in numbers: the eight arrays of "note" lie inside the level object, which makes
    // nine levels against the eight allowed. A grid of 8000 × 8000 keeps each side under 10000 but
    // has 64000000 cells. The cut-off text is nine characters long, so the parser stops at offset
    // 9.
    const Case cases[] = {
        {level(GRID + ",[0]", GOALS), "level 1 (test): 5 rows of blocks, the height is 4"},
        {level("[1,1,1,1,1,1,1]", GOALS), "cell (6, 0): row has 7 blocks, the width is 6"},
        {level("[1,7]", GOALS), "cell (1, 0): unknown block id"},
        {level(GRID, GOALS, "{\"x\": 0, \"y\": 2}"), "cell (0, 2): spawn on a block"},
        {level(GRID, GOALS, "{\"x\": 9, \"y\": 2}"), "cell (9, 2): spawn outside the map"},
        {level(GRID, "{\"type\": \"leavesite\", \"position\": {\"x\": 3, \"y\": 1}}"), "no ring"},
        {level(GRID, GOALS + ", {\"type\": \"leavesite\", \"position\": {\"x\": 1, \"y\": 1}}"), "2 exits"},
        {level(GRID, GOALS + ", {\"type\": \"life\", \"position\": {\"x\": 5, \"y\": 2}}"), "cell (5, 2): life inside a solid block"},
        // The exit fills 2 × 2: at (4, 1) its right half is in the wall.
        {level(GRID, "{\"type\": \"ring\", \"position\": {\"x\": 1, \"y\": 1}}, {\"type\": \"leavesite\", \"position\": {\"x\": 4, \"y\": 1}}"),
         "cell (5, 1): leavesite inside a solid block"},
        {level(GRID, GOALS + ", {\"type\": \"life\", \"position\": {\"x\": 2, \"y\": -1}}"), "cell (2, -1): life outside the map"},
        {level(GRID, GOALS + ", {\"type\": \"spike\", \"position\": {\"x\": 2, \"y\": 2}}"), "spike without one of the directions"},
        {level(GRID, GOALS + ", {\"type\": \"Ring\", \"position\": {\"x\": 2, \"y\": 2}}"), "cell (2, 2): listeners[2]: unknown object type \"Ring\" (name - there is no listener with such name)"},
        {level(GRID, GOALS, "{\"x\": 1, \"y\": 2}",
               ", \"entities\": [{\"position\": {\"x\": 3, \"y\": 1}, \"first\": {\"x\": 1, \"y\": 1}, \"second\": {\"x\": 2, \"y\": 1}}]"),
         "cell (3, 1): spider outside its walking rectangle"},
        {level(GRID, GOALS, "{\"x\": 1, \"y\": 2}", ", \"areas\": [{\"position\": {\"x\": 4, \"y\": 1}, \"width\": 3, \"height\": 1}]"),
         "cell (4, 1): water 3 × 1 reaches outside the map"},
        {"[1, 2]", "level 1 (test): not a JSON object"},
        {level(GRID, GOALS, "{\"x\": 1, \"y\": 2}", ", \"note\": [[[[[[[[1]]]]]]]]"),
         "level 1 (test): nested deeper than 8 levels"},
        {std::string(200000, '[') + std::string(200000, ']'), "level 1 (test): nested deeper than 8 levels"},
        {"{\"size\": ", "level 1 (test): not JSON at offset 9: Invalid value."},
        // Refused from the size, before a grid of it is made.
        {R"({"size": {"width": 8000, "height": 8000}, "blocks": []})",
         "level 1 (test): the size 8000 × 8000 is more than a level may have (10000 cells a side, 1000000 in all)"},
        {R"({"size": {"width": 1e12, "height": 1}, "blocks": []})", "the size 1000000000000 × 1 is more than"},
        // Sound to the checks above, refused by the game's own parser: the spawn is not a cell.
        {level(GRID, GOALS, "{\"x\": 1.5, \"y\": 2}"), "level 1 (test): the game refuses it: \"x\" is not an integer"},
    };
    // One swapped piece may raise more than one fault, so the expected text may be part of any
    // message, not just the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> messages = lintLevel("1 (test)", c.json);
        ASSERT_FALSE(messages.empty());
        bool named = false;
        for (const std::string& message : messages) named = named || message.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << messages.front();
    }
}

// Gives each pack test a folder with three sound level files, a.json, b.json and c.json, and a
// helper that writes the pack file and lints the folder. A test that needs a bad level file
// overwrites one of them or names one that does not exist.
class PackLinter : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(TAVRINO_LINTER_TEMP) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would otherwise stay, and could stand in for a level that a
        // test needs to be missing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* name : {"a", "b", "c"}) std::ofstream(folder / (std::string(name) + ".json")) << level(GRID, GOALS);
    }
    std::vector<std::string> lint(const std::string& levels) {
        // The four strings the linter asks for are filled in, so messages can come only from the
        // levels given. The temporary stream closes at the end of this statement, so the file is
        // complete before lintPack reads it.
        std::ofstream(folder / "packspec.json") << "{\"internalName\": \"t\", \"author\": \"a\", \"copyright\": \"c\", "
                                                   "\"levelFormat\": \"1\", \"levels\": [" + levels + "]}";
        return lintPack(folder.string());
    }
    std::filesystem::path folder;
};

TEST_F(PackLinter, AcceptsAChainOpenedAtItsStart) {
    // The walk starts at 1 and reaches 2 and 3; 2 opens 3 again, which adds nothing. Level 3 has
    // the highest id, so it carries the "special" 2.
    EXPECT_EQ(lint(R"({"id": 1, "name": "A", "filename": "a", "openedByDefault": true, "opens": [2, 3]},
                     {"id": 2, "name": "B", "filename": "b", "opens": [3]},
                     {"id": 3, "name": "C", "filename": "c", "special": 2})"),
              std::vector<std::string>{});
}

TEST_F(PackLinter, RefusesAPackOfMoreLevelsThanTheGameTakesBeforeReadingAnyLevel) {
    std::string levels;
    // One level past the limit. No missing.json exists, so reading even one level would add a
    // "cannot be read" message and break the exact comparison below.
    for (std::size_t id = 1; id <= JSONPackInfoParser::MAX_LEVELS + 1; ++id) {
        levels += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "name": "missing"})";
    }
    EXPECT_EQ(lint(levels), std::vector<std::string>{"packspec.json has 1001 levels, more than 1000"});
}

TEST_F(PackLinter, RefusesALevelFileLargerThanAnyLevelUnread) {
    // Spaces after the object are still valid JSON, so only the size can be the reason for
    // refusal.
    std::ofstream(folder / "b.json") << level(GRID, GOALS) << std::string(LevelFormat::MAX_FILE_SIZE, ' ');
    // Level 2 is reachable and has "special" 2, so the unreadable file is the one fault, and the
    // level still counts for the unlocking.
    EXPECT_EQ(lint(R"({"id": 1, "name": "A", "filename": "a", "openedByDefault": true, "opens": [2]},
                     {"id": 2, "name": "B", "filename": "b", "special": 2})"),
              std::vector<std::string>{"level 2 (B): b.json cannot be read: too large (more than 4 MiB)"});
}

TEST_F(PackLinter, FindsBrokenUnlockingAndMissingFiles) {
    // Level 1 opens itself and an absent 7, and its id comes twice. No level opens 2, and 3 is
    // opened only by 2, names a file that does not exist and, as the highest id, lacks its
    // "special".
    std::vector<std::string> messages = lint(R"({"id": 1, "name": "A", "filename": "a", "openedByDefault": true, "opens": [1, 7]},
        {"id": 1, "name": "A2", "filename": "a"},
        {"id": 2, "name": "B", "filename": "b", "opens": [3]},
        {"id": 3, "name": "C", "filename": "missing"})");
    std::string all;
    for (const std::string& message : messages) all += message + "\n";
    // The brackets differ by check: the level's name for faults of its entry, the file name for
    // reachability, and none for a link to an absent level.
    for (const char* expected : {"level 1 (A): opens itself", "level 1 (A2): id used twice",
                                 "level 1: opens level 7, which the pack does not have",
                                 "level 2 (b): no level opened by default leads to it",
                                 "level 3 (C): missing.json cannot be read: missing file", "the last level has \"special\" 0, not 2"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " not in\n" << all;
    }
}

TEST_F(PackLinter, RefusesAPackFileNestedTooDeepOrTooLarge) {
    struct Case {
        const char* name;
        std::string packSpec;
        std::string fault;
    };
    const std::string spec = (folder / "packspec.json").string();
    // The nested text is 400000 bytes, well under the 1 MiB cap, so its depth is what refuses it.
    // The other is 1048577 spaces, one byte over the cap.
    const Case cases[] = {
        {"200000 deep", std::string(200000, '[') + std::string(200000, ']'), spec + ": nested deeper than 64 levels"},
        {"over the size cap", std::string((1 << 20) + 1, ' '), spec + ": too large (more than 1 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "packspec.json") << c.packSpec;
        EXPECT_EQ(lintPack(folder.string()), std::vector<std::string>{c.fault});
    }
}

TEST(LevelLinter, RejectsAWedgingShapeNamingLevelAndCell) {
    // The 4 at (3, 2) has a solid block above it at (3, 1) and another to its right at (4, 2). The
    // ring and the 2 × 2 exit lie in open cells, so the wedge is the only fault.
    std::string level =
        "{\"size\": {\"width\": 6, \"height\": 4}, \"spawnInfo\": {\"position\": {\"x\": 1, \"y\": 2}}, \"listeners\": ["
        "{\"type\": \"ring\", \"position\": {\"x\": 1, \"y\": 0}}, {\"type\": \"leavesite\", \"position\": {\"x\": 4, \"y\": 0}}],"
        " \"blocks\": [[0,0,0,0,0,0],[0,0,0,1,0,0],[0,0,0,4,1,0],[1,1,1,1,1,1]]}";
    EXPECT_EQ(lintLevel("1 (test)", level),
              std::vector<std::string>{"level 1 (test): cell (3, 2): a ball rolling right wedges here: a slope rising into the block above it"});
}

}  // namespace
}  // namespace Tavrino
