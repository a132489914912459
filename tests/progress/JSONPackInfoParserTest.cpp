/*
 * Feeds pack files and raw texts to the parser and checks the catalogue it builds, the messages
 * about entries it left out, and the error when a pack is refused as a whole. Faults fall into two
 * groups: a bad root, a missing required member or a broken limit gives no pack at all, while a
 * bad single entry is dropped or takes a default and the rest stays usable. Further tests write a
 * catalogue back to text and load levels through the pack.
 */
#include "progress/JSONPackInfoParser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/NestingLimit.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "tests/services/FixtureAssetRoot.h"

namespace Tavrino {
namespace {

constexpr const char* TINY_PACK = "packs/tiny";

// Returns the ids in the order the pack walks its levels, so comparing the result checks the order
// as well as the content.
std::vector<int> idsOf(PackInfo& pack) {
    std::vector<int> ids;
    for (const auto& entry : pack.getLevels()) ids.push_back(entry.first);
    return ids;
}

class JSONPackInfoParserTest : public ::testing::Test {
protected:
    Loc::FixtureAssetRoot fixtures_;
    JSONPackInfoParser parser_;
};

TEST_F(JSONPackInfoParserTest, ReadsThePackFileIntoTheCatalogue) {
    // The Result is a temporary that is gone after this line; the RefPtr is what keeps the pack
    // alive for the checks.
    engine::RefPtr<PackInfo> pack = parser_.fromFile(TINY_PACK)->pack;

    EXPECT_EQ(pack->getPackPath(), TINY_PACK);
    EXPECT_EQ(pack->getInternalName(), "tiny.pack");
    EXPECT_EQ(pack->getAuthor(), "Tavrino authors");
    EXPECT_EQ(pack->getCopyright(), "(c) Tavrino");
    EXPECT_EQ(pack->getLevelFormat(), "json-1");
    EXPECT_EQ(pack->getName(), "");
    // Walked by id whatever the order in the file; the second level with id 2 is dropped.
    EXPECT_EQ(idsOf(*pack), (std::vector<int>{1, 2, 3, 5, 6}));

    const LevelInfo& first = *pack->getLevel(1);
    EXPECT_EQ(first.getLevelName(), "First");
    EXPECT_EQ(first.getFileName(), "first");
    EXPECT_TRUE(first.getForceOpened());
    EXPECT_TRUE(first.getOpened());
    EXPECT_EQ(first.getSpecial(), 5);
    // In file order with duplicates, without the id that names no level.
    EXPECT_EQ(first.getOpenIds(), (std::vector<int>{5, 3, 3}));
    // -1 stands for a level that sets no bubble count for the most stars.
    EXPECT_EQ(first.getBubblesForMaxStars(), -1);
    EXPECT_EQ(first.getPackInfo(), pack.get());

    const LevelInfo& second = *pack->getLevel(2);
    EXPECT_EQ(second.getLevelName(), "Second");
    EXPECT_FALSE(second.getForceOpened());  // "openedByDefault": 1 is not the literal true
    EXPECT_FALSE(second.getOpened());
    EXPECT_EQ(second.getBubblesForMaxStars(), 4);
    EXPECT_TRUE(second.getOpenIds().empty());

    const LevelInfo& third = *pack->getLevel(3);
    // The level's own name serves as its file name when the pack gives none.
    EXPECT_EQ(third.getFileName(), "Third");
    EXPECT_EQ(third.getSpecial(), 2);
    // A pack file carries no progress, so a freshly read level has the score -1.
    EXPECT_EQ(third.getScore(), -1);

    EXPECT_EQ(pack->getResource("music"), "audio/tiny.mp3");
    EXPECT_EQ(pack->getResource("picture"), "graphics/tiny.png");
}

TEST_F(JSONPackInfoParserTest, WritesAPackFileThatReadsBackIntoTheSameCatalogue) {
    engine::RefPtr<PackInfo> pack = parser_.fromFile(TINY_PACK)->pack;
    const std::string written = JSONPackInfoParser::toData(*pack);
    engine::Result<JSONPackInfoParser::Reading> again = parser_.fromData(written.c_str());
    ASSERT_TRUE(again) << again.error();
    // The first reading already dropped the repeated level and the opening that names no level, so
    // the written text has nothing left to leave out.
    EXPECT_TRUE(again->leftOut.empty());
    PackInfo& read = *again->pack;
    EXPECT_EQ(read.getInternalName(), pack->getInternalName());
    EXPECT_EQ(read.getAuthor(), pack->getAuthor());
    EXPECT_EQ(read.getCopyright(), pack->getCopyright());
    EXPECT_EQ(read.getLevelFormat(), pack->getLevelFormat());
    EXPECT_EQ(read.getResources(), pack->getResources());
    // An ASSERT, because the loop below dereferences getLevel(id) in the second pack for each id
    // of the first.
    ASSERT_EQ(idsOf(read), idsOf(*pack));
    for (const auto& [id, level] : pack->getLevels()) {
        SCOPED_TRACE(id);
        const LevelInfo& copy = *read.getLevel(id);
        EXPECT_EQ(copy.getLevelName(), level.getLevelName());
        EXPECT_EQ(copy.getFileName(), level.getFileName());
        EXPECT_EQ(copy.getForceOpened(), level.getForceOpened());
        EXPECT_EQ(copy.getOpenIds(), level.getOpenIds());
        EXPECT_EQ(copy.getSpecial(), level.getSpecial());
        EXPECT_EQ(copy.getBubblesForMaxStars(), level.getBubblesForMaxStars());
    }
    // The same catalogue gives the same file.
    EXPECT_EQ(JSONPackInfoParser::toData(read), written);
}

TEST_F(JSONPackInfoParserTest, LoadsALevelFromItsFileNameOrElseItsName) {
    engine::RefPtr<PackInfo> pack = parser_.fromFile(TINY_PACK)->pack;
    struct Case {
        int id;
        float width;
    };
    // The widths 3, 4 and 5 differ so that each shows which level file was really opened; a mix-up
    // between file name and level name would give a wrong width or no level.
    for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{3, 5}}) {
        SCOPED_TRACE(c.id);
        engine::RefPtr<LevelData> level = pack->getLevelDataForId(c.id);
        ASSERT_NE(level.get(), nullptr);
        EXPECT_EQ(level->getMapSize().width, c.width);
        // Loaded data points back to the very entry in the pack, not to a copy of it.
        EXPECT_EQ(level->getLevelInfo(), pack->getLevel(c.id));
    }
}

TEST_F(JSONPackInfoParserTest, ALevelFileThatIsBrokenOrMissingGivesNoLevel) {
    engine::RefPtr<PackInfo> pack = parser_.fromFile(TINY_PACK)->pack;
    // Levels 5 and 6 are in the catalogue but their files cannot be used, while 7 is not in the
    // catalogue at all. The caller gets null in each case and must check for it.
    EXPECT_EQ(pack->getLevelDataForId(5), nullptr);
    EXPECT_EQ(pack->getLevelDataForId(6), nullptr);
    EXPECT_EQ(pack->getLevelDataForId(7), nullptr);
}

TEST_F(JSONPackInfoParserTest, NamesEachOpeningItLeavesOut) {
    const engine::Result<JSONPackInfoParser::Reading> reading = parser_.fromFile(TINY_PACK);
    ASSERT_TRUE(reading) << reading.error();
    // The message gives the level and the member at fault. The list is compared whole, so it also
    // shows that the dropped second level with id 2 is not reported.
    EXPECT_EQ(reading->leftOut, (std::vector<std::string>{"level 1: \"opens\" names no level of the pack"}));
}

TEST_F(JSONPackInfoParserTest, APackFileThatCannotBeUsedIsAFailureNamingTheFault) {
    struct Case {
        const char* folder;
        const char* error;
    };
    const Case cases[] = {
        {"packs/nowhere", "packs/nowhere/packspec.json: missing file"},
        {"packs/broken-json", "packspec.json is not a JSON object"},
        {nullptr, "/packspec.json: refused: absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder ? c.folder : "no folder");
        // A null folder is accepted and adds nothing to the path, which leaves "/packspec.json";
        // that is refused as an absolute path before any reading.
        const engine::Result<JSONPackInfoParser::Reading> reading = parser_.fromFile(c.folder);
        EXPECT_FALSE(reading);
        EXPECT_EQ(reading.error(), c.error);
    }
}

/// A pack file listing `count` levels.
std::string packWithLevels(std::size_t count) {
    std::string levels;
    for (std::size_t id = 1; id <= count; ++id) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        levels += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "name": "L"})";
    }
    return R"({"internalName": "many", "levels": [)" + levels + "]}";
}

TEST_F(JSONPackInfoParserTest, RefusesAPackOfMoreLevelsThanAPackMayHold) {
    // Both sides of the limit are tested: 1000 levels are read in full, and 1001 refuse the whole
    // pack instead of cutting it down to the first 1000.
    const engine::Result<JSONPackInfoParser::Reading> full =
        parser_.fromData(packWithLevels(JSONPackInfoParser::MAX_LEVELS).c_str());
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full->pack->getLevels().size(), JSONPackInfoParser::MAX_LEVELS);
    const engine::Result<JSONPackInfoParser::Reading> over =
        parser_.fromData(packWithLevels(JSONPackInfoParser::MAX_LEVELS + 1).c_str());
    EXPECT_EQ(over.error(), "packspec.json has 1001 levels, more than 1000");
}

TEST_F(JSONPackInfoParserTest, MalformedPackFilesNeverCrashAndKeepWhatIsUsable) {
    struct Case {
        const char* name;
        std::string text;
        /// Empty for a pack that is read.
        std::string error;
        std::string internalName;
        std::vector<int> ids;
        // How many messages the reading should carry, not which ones. In the case of levels
        // without a usable id or name, eight entries are listed and just the one with id 6 is
        // kept, which makes seven.
        std::size_t leftOut;
    };
    // Deep enough to exhaust the stack of a parser that recursed into each level, so it has to be
    // refused by its nesting before that.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The root, "levels" and arrays inside it, `depth` in all.
    const auto nestedLevels = [](int depth) {
        // The root object and the "levels" array make up two levels of nesting, so depth - 2
        // arrays go inside. At the limit the pack is read, and the nested array is left out as one
        // entry that is no level.
        return R"({"internalName": "p", "levels": [)" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}";
    };
    const std::string notAnObject = "packspec.json is not a JSON object";
    const std::string lacksMembers = "packspec.json lacks \"internalName\" or \"levels\"";
    // The case over the size cap is made of spaces, which are no JSON object either, so its
    // message shows that the size is checked first. In the case with brackets inside strings, the
    // escaped quote must not be taken for the end of the string, or the braces after it would
    // count as nesting.
    const Case cases[] = {
        {"empty text", "", notAnObject, "", {}, 0},
        {"not JSON", "levels: 1", notAnObject, "", {}, 0},
        {"an array at the root", "[1, 2]", notAnObject, "", {}, 0},
        {"nesting far deeper than a pack needs", deep, notAnObject, "", {}, 0},
        {"nesting at the limit", nestedLevels(engine::MAX_NESTING_DEPTH), "", "p", {}, 1},
        {"nesting one past the limit", nestedLevels(engine::MAX_NESTING_DEPTH + 1), notAnObject, "", {}, 0},
        {"over the size cap", std::string(JSONPackInfoParser::MAX_FILE_SIZE + 1, ' '),
         "packspec.json is too large (1048577 bytes, more than 1048576)", "", {}, 0},
        {"no internal name", R"({"levels": [{"id": 1, "name": "a"}]})", lacksMembers, "", {}, 0},
        {"an internal name that is no string", R"({"internalName": 7, "levels": []})", lacksMembers, "", {}, 0},
        {"levels that are no array", R"({"internalName": "p", "levels": {"id": 1}})", lacksMembers, "", {}, 0},
        {"no author, copyright or format", R"({"internalName": "p", "levels": [{"id": 1, "name": "a"}]})", "", "p",
         {1}, 0},
        {"levels without a usable id or name",
         R"({"internalName": "p", "levels": [7, {"name": "a"}, {"id": "2", "name": "b"}, {"id": 3},
             {"id": 4, "name": 4}, {"id": 5.5, "name": "c"}, {"id": 4294967296, "name": "d"},
             {"id": 6, "name": "e"}]})",
         "", "p", {6}, 7},
        {"opens holding things that are no ids",
         R"({"internalName": "p", "levels": [{"id": 1, "name": "a", "opens": [null, "2", 2.0, [2], 2]},
             {"id": 2, "name": "b"}], "res": [3, {"name": "x"}, {"name": "y", "path": 4}]})",
         "", "p", {1, 2}, 4},
        {"brackets inside strings do not count as nesting",
         R"({"internalName": "[[[[[[[[[[[[", "levels": [{"id": 1, "name": "\"{{{{{{{{{{{{{"}]})", "", "[[[[[[[[[[[[",
         {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Result<JSONPackInfoParser::Reading> reading = parser_.fromData(c.text.c_str());
        // Checked for successes too: a pack that was read gives an empty error.
        EXPECT_EQ(reading.error(), c.error);
        // A refused text has no pack to look at, so dereferencing the reading below would not be
        // valid.
        if (!reading) continue;
        EXPECT_EQ(reading->pack->getInternalName(), c.internalName);
        EXPECT_EQ(idsOf(*reading->pack), c.ids);
        EXPECT_EQ(reading->leftOut.size(), c.leftOut);
    }
}

TEST_F(JSONPackInfoParserTest, OptionalMembersOfTheWrongKindTakeTheirDefaults) {
    // Each optional member of level 1 has a value of the wrong kind. "filename": 3 falls back to
    // the name "a", "special": "x" becomes 0, the string "true" does not open the level, and 2.5
    // bubbles become -1.
    engine::RefPtr<PackInfo> pack = parser_.fromData(
        R"({"internalName": "p", "levels": [{"id": 1, "name": "a", "filename": 3, "special": "x",
            "openedByDefault": "true", "opens": [null, "2", 2.0, [2], 2], "bubblesForMaxStars": 2.5},
            {"id": 2, "name": "b"}],
            "res": [3, {"name": "x"}, {"name": "y", "path": 4}, {"name": "z", "path": "p"}]})")->pack;
    const LevelInfo& level = *pack->getLevel(1);
    EXPECT_EQ(level.getFileName(), "a");
    EXPECT_EQ(level.getSpecial(), 0);
    EXPECT_FALSE(level.getForceOpened());
    // Just the integer 2 is taken as an id. The string "2", the array [2] and even 2.0, which is
    // written as a fraction, are dropped.
    EXPECT_EQ(level.getOpenIds(), std::vector<int>{2});
    EXPECT_EQ(level.getBubblesForMaxStars(), -1);
    // A resource needs both a name and a path that is a string, so "z" is the one entry of four
    // that remains.
    EXPECT_EQ(pack->getResources().size(), 1u);
    EXPECT_EQ(pack->getResource("z"), "p");
}

TEST_F(JSONPackInfoParserTest, NoTextAtAllIsNoJSONObject) {
    // A null pointer is answered with the same error as malformed text, so callers need no
    // separate check before parsing.
    EXPECT_EQ(parser_.fromData(nullptr).error(), "packspec.json is not a JSON object");
}

}  // namespace
}  // namespace Tavrino
