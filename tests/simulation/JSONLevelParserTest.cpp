/*
 * Checks how level text becomes a LevelData, or is refused with a message that names the fault.
 * Helpers assemble JSON from raw fragments, and some tests read fixture files through a temporary
 * asset root. The helpers parse and loaded turn a refusal into an exception, after which objectAt
 * picks an object by index and kind. Those indexes rest on the order of the drawables: listeners,
 * then entities, then areas.
 */
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "simulation/Exit.h"
#include "simulation/Inflater.h"
#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"
#include "simulation/Ring.h"
#include "simulation/Spider.h"
#include "simulation/Spike.h"
#include "simulation/Water.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Vec2;

/// The level fixtures folder as the asset root for one test.
class LevelFixtureRoot {
public:
    // The old root must be read here, in the initializer, because the body overwrites it. The
    // destructor puts it back, so tests that run later in the process find the root they expect.
    LevelFixtureRoot() : previousRoot(engine::FileUtils::getInstance().getAssetRoot()) {
        engine::FileUtils::getInstance().setAssetRoot(TAVRINO_FIXTURE_DIR);
    }
    ~LevelFixtureRoot() { engine::FileUtils::getInstance().setAssetRoot(previousRoot); }

private:
    std::string previousRoot;
};

/// A level of the given size and rows with its spawn at the top-left cell, or where given.
std::string gridLevel(const std::string& size, const std::string& blocks,
                      const std::string& spawnInfo = R"({"position": {"x": 0, "y": 0}})") {
    // The fragments go in unquoted and unchecked, so a caller can pass a faulty size, row list or
    // spawn and have just that part refused. The default spawn (0, 0) lies in any grid of at least
    // 1 × 1 and so causes no fault of its own.
    return R"({"size": )" + size + R"(, "spawnInfo": )" + spawnInfo + R"(, "blocks": )" + blocks + "}";
}

/// A valid 4 × 3 level with the extra members appended.
std::string levelWith(const std::string& members) {
    // One row is enough for a height of 3, since missing rows are read as empty cells. The spawn
    // (1, 1) falls in such a row.
    std::string text = R"({"size": {"width": 4, "height": 3}, "spawnInfo": {"position": {"x": 1, "y": 1}},
                          "blocks": [[1, 0, 0, 1]])";
    // The comma belongs to the members: with an empty string it would stand before the closing
    // brace and make the text invalid JSON.
    if (!members.empty()) text += ", " + members;
    return text + "}";
}

/// `count` rings on one cell, as JSON list members.
std::string objectList(std::size_t count) {
    std::string list;
    // The first ring gets no comma before it, so the list can stand directly between brackets.
    // Cell (1, 1) lies inside the 4 × 3 grid of levelWith, which leaves the number of objects as
    // the sole ground for a refusal.
    for (std::size_t i = 0; i < count; ++i) list += std::string(i ? ", " : "") + R"({"type": "ring", "position": {"x": 1, "y": 1}})";
    return list;
}

/// The level a test expects to load; its rejection fails the test.
RefPtr<LevelData> loaded(engine::Result<LevelData*> level) {
    // By default GoogleTest reports an exception that leaves a test body as a failure of that
    // test, so a refused level ends the test before anything dereferences it.
    if (!level) throw std::logic_error("the level was refused: " + level.error());
    return *level;
}

RefPtr<LevelData> parse(const std::string& text) { return loaded(JSONLevelParser::fromData(text)); }

template <typename Object>
const Object& objectAt(const LevelData& level, std::size_t index) {
    // The cast gives null for an object of another class, and the check below turns that into a
    // failed test instead of a null dereference. The returned reference leads into the level's
    // list, so the caller must keep the level alive while using it.
    const auto* object = dynamic_cast<const Object*>(level.getDrawables()[index].get());
    if (!object) throw std::logic_error("object of another kind");
    return *object;
}

TEST(JSONLevelParser, ReadsEveryPartOfALevelFile) {
    LevelFixtureRoot root;
    RefPtr<LevelData> level = loaded(JSONLevelParser::fromFile("levels/every-object.json"));
    EXPECT_EQ(level->getMapSize(), engine::Size(12, 6));
    EXPECT_EQ(level->getStartPosition(), Vec2(1, 4));
    EXPECT_EQ(level->getBallType(), BallHandler::BIG);
    EXPECT_EQ(level->getRingNum(), 2u);
    ASSERT_EQ(level->getMap().size(), 72u);
    const int row4[] = {1, 0, 2, 3, 4, 5, 21, 22, 23, 24, 25, 1};
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(level->getAt(x, 4).getId(), row4[x]) << x;
        EXPECT_EQ(level->getAt(x, 4).getPosition(), Vec2(static_cast<float>(x), 4));
    }

    // Listeners in file order, then the spider, then the water.
    std::vector<int> ids;
    for (const auto& object : level->getDrawables()) ids.push_back(object->getId());
    // Places in this list are the indexes used below: the rings of id 2 at 0 and 1, the spike of
    // id 1 at 2, the inflater of id 3 at 3, the spider of id 16 at 11 and the water of id 32 at
    // 12. An object inserted into the fixture shifts those after it.
    EXPECT_EQ(ids, (std::vector<int>{2, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 16, 32}));

    EXPECT_EQ(objectAt<Ring>(*level, 0).getSize(), Ring::BIG);
    EXPECT_EQ(objectAt<Ring>(*level, 1).getSize(), Ring::SMALL);
    const Spike& spike = objectAt<Spike>(*level, 2);
    EXPECT_EQ(spike.getSize(), Spike::BIG);
    EXPECT_EQ(spike.getHitRect(), engine::Rect(3, 3, 1, 2));
    // The body runs from 3.25 to 3.75, the middle half of the row between 3 and 4.
    EXPECT_EQ(objectAt<Inflater>(*level, 3).getBodyRect(), engine::Rect(5, 3.25f, 1, 0.5f));

    const Spider& spider = objectAt<Spider>(*level, 11);
    EXPECT_EQ(spider.getBody(), engine::Rect(4, 1, 2, 2));
    EXPECT_EQ(spider.getBounds(), engine::Rect(3, 1, 5, 1));
    EXPECT_EQ(spider.getDirection(), Entity::BOTTOM_LEFT);
    // Twice the step of 0.05 that a spider without a speed gets.
    EXPECT_FLOAT_EQ(spider.getStep(), 0.1f);

    const Water& water = objectAt<Water>(*level, 12);
    EXPECT_EQ(water.getArea(), engine::Rect(1, 3.5f, 4, 1.5f));
    EXPECT_FALSE(water.isStill());
}

TEST(JSONLevelParser, LevelWithoutObjectsHasNoneAndNoRings) {
    LevelFixtureRoot root;
    RefPtr<LevelData> level = loaded(JSONLevelParser::fromFile("levels/walls-only.json"));
    EXPECT_TRUE(level->getDrawables().empty());
    EXPECT_EQ(level->getRingNum(), 0u);
    EXPECT_EQ(level->getBallType(), BallHandler::SMALL);
    EXPECT_EQ(level->getAt(0, 0).getId(), 0);
    EXPECT_EQ(level->getAt(2, 1).getId(), 1);
}

TEST(JSONLevelParser, KeepsTheFilesContentHashAsItsReplaysNameIt) {
    LevelFixtureRoot root;
    const engine::Result<std::string> text = engine::FileUtils::getInstance().getStringFromFile("levels/walls-only.json");
    ASSERT_TRUE(text) << text.error();
    RefPtr<LevelData> level = parse(*text);
    const engine::Result<std::uint64_t> hash = LevelHash::ofText(*text);
    ASSERT_TRUE(hash) << hash.error();
    EXPECT_EQ(level->getContentHash(), *hash);
    // Equality alone would also hold if both hashes were 0, so this line rules that out. The added
    // space changes the text but not its JSON content, and the hash must stay the same.
    EXPECT_NE(parse(*text + " ")->getContentHash(), 0u) << "spacing does not matter";
    EXPECT_EQ(parse(*text + " ")->getContentHash(), *hash);
}

TEST(JSONLevelParser, ShortRowsAndMissingRowsLeaveEmptyCellsInTheirPlaces) {
    RefPtr<LevelData> level = parse(R"({"size": {"width": 3, "height": 3}, "spawnInfo": {"position": {"x": 0, "y": 0}},
                                       "blocks": [[21], [0, 0, 5]]})");
    // Row 0 gives one of three cells, row 1 all three and row 2 is absent, yet the map holds 3 × 3
    // = 9 cells. The 5 stays at column 2 of row 1, which shows that the gap in row 0 does not pull
    // later cells forward.
    ASSERT_EQ(level->getMap().size(), 9u);
    EXPECT_EQ(level->getAt(0, 0).getId(), 21);
    EXPECT_EQ(level->getAt(1, 0).getId(), 0);
    EXPECT_EQ(level->getAt(2, 1).getId(), 5);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(level->getAt(x, 2).getId(), 0);
    // Every cell knows its place, filled or not.
    EXPECT_EQ(level->getAt(2, 2).getPosition(), Vec2(2, 2));
    EXPECT_EQ(level->getAt(1, 0).getPosition(), Vec2(1, 0));
}

TEST(JSONLevelParser, OnlyTheTextBigGivesABigBall) {
    struct Case {
        const char* spawnType;
        BallHandler::Size expected;
    };
    // A null text leaves the member out altogether. The comparison is exact, so "BIG" falls back
    // to a small ball just as the unknown "huge" does, without the level being refused.
    const Case cases[] = {
        {nullptr, BallHandler::SMALL}, {"big", BallHandler::BIG},     {"small", BallHandler::SMALL},
        {"BIG", BallHandler::SMALL},   {"huge", BallHandler::SMALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnType ? c.spawnType : "(no type)");
        std::string type = c.spawnType ? std::string(R"(, "type": ")") + c.spawnType + "\"" : "";
        RefPtr<LevelData> level =
            parse(gridLevel(R"({"width": 1, "height": 1})", "[]", R"({"position": {"x": 0, "y": 0})" + type + "}"));
        EXPECT_EQ(level->getBallType(), c.expected);
    }
}

TEST(JSONLevelParser, ReadsListenerDirectionsAndEntityHeadings) {
    struct Case {
        const char* text;
        BallHandler::Direction listener;
        Entity::Direction entity;
    };
    // One word is read by two rules. Listeners know the four sides, and other text, diagonals
    // included, becomes TOP; entities know the four diagonals as well. So "bottom-left" gives TOP
    // for the listener and BOTTOM_LEFT for the entity, while the unknown "up" and "Left" give TOP
    // for both. An absent direction is NONE, not TOP.
    const Case cases[] = {
        {nullptr, BallHandler::NONE, Entity::NONE},
        {"top", BallHandler::TOP, Entity::TOP},
        {"right", BallHandler::RIGHT, Entity::RIGHT},
        {"bottom", BallHandler::BOTTOM, Entity::BOTTOM},
        {"left", BallHandler::LEFT, Entity::LEFT},
        {"top-right", BallHandler::TOP, Entity::TOP_RIGHT},
        {"bottom-right", BallHandler::TOP, Entity::BOTTOM_RIGHT},
        {"bottom-left", BallHandler::TOP, Entity::BOTTOM_LEFT},
        {"top-left", BallHandler::TOP, Entity::TOP_LEFT},
        {"up", BallHandler::TOP, Entity::TOP},
        {"Left", BallHandler::TOP, Entity::TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no direction)");
        std::string direction = c.text ? std::string(R"(, "direction": ")") + c.text + "\"" : "";
        // The same member goes into both objects. The spider's "second" point (9, 9) is outside
        // the 4 × 3 grid and the level still loads: the position must lie in the grid, the ends of
        // the walk need not.
        RefPtr<LevelData> level = parse(levelWith(
            R"("listeners": [{"type": "inflater", "position": {"x": 1, "y": 1})" + direction + R"(}],
               "entities": [{"position": {"x": 0, "y": 0}, "first": {"x": 0, "y": 0}, "second": {"x": 9, "y": 9})" +
            direction + "}]"));
        EXPECT_EQ(objectAt<Inflater>(*level, 0).getDirection(), c.listener);
        EXPECT_EQ(objectAt<Spider>(*level, 1).getDirection(), c.entity);
    }
    EXPECT_EQ(JSONLevelParser::directionForString("up"), BallHandler::TOP);
    EXPECT_EQ(JSONLevelParser::entityDirectionForString("north"), Entity::TOP);
}

TEST(JSONLevelParser, OnlyTheValueTrueOrNothingMakesWaterHermetic) {
    struct Case {
        const char* hermetic;
        bool expected;
    };
    // The texts are raw JSON values: true without quotes is the boolean, with quotes a string. A
    // missing member counts as true, but the number 1 and the string count as false, and neither
    // makes the parser refuse the level.
    const Case cases[] = {{nullptr, true}, {"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hermetic ? c.hermetic : "(no hermetic)");
        std::string hermetic = c.hermetic ? std::string(R"(, "hermetic": )") + c.hermetic : "";
        RefPtr<LevelData> level =
            parse(levelWith(R"("areas": [{"position": {"x": 0, "y": 1}, "width": 2, "height": 1)" + hermetic + "}]"));
        EXPECT_EQ(objectAt<Water>(*level, 0).isStill(), c.expected);
    }
}

TEST(JSONLevelParser, SpiderSpeedDefaultsToOne) {
    RefPtr<LevelData> level = parse(levelWith(
        R"("entities": [{"position": {"x": 0, "y": 0}, "first": {"x": 0, "y": 0}, "second": {"x": 1, "y": 1}}])"));
    // Speed 1 is a step of 0.05; an absent speed must not leave the spider standing still.
    EXPECT_FLOAT_EQ(objectAt<Spider>(*level, 0).getStep(), 0.05f);
}

TEST(JSONLevelParser, CountsRingsButNoOtherObjects) {
    RefPtr<LevelData> level = parse(levelWith(R"("listeners": [
        {"type": "ring", "position": {"x": 0, "y": 0}},
        {"type": "checkpoint", "position": {"x": 1, "y": 0}},
        {"type": "ring", "position": {"x": 2, "y": 0}, "size": "big"},
        {"type": "life", "position": {"x": 3, "y": 0}}])"));
    // The big ring adds one, like the small one; the checkpoint and the life add nothing.
    EXPECT_EQ(level->getRingNum(), 2u);
}

TEST(JSONLevelParser, UnknownObjectRejectsTheLevelWithTheFactorysMessageBesideItsPlaceAndType) {
    struct Case {
        const char* name;
        std::string listeners;
        const char* rejection;
    };
    // The message is compared as a whole, so place, type and the factory's text must match
    // exactly. Indexes start at 0: in the second case the ring at 0 is fine and the cannon at 1 is
    // named.
    const Case cases[] = {
        {"case matters", R"([{"type": "Ring", "position": {"x": 0, "y": 0}}])",
         "listeners[0], type \"Ring\": name - there is no listener with such name"},
        {"after a known object", R"([{"type": "ring", "position": {"x": 0, "y": 0}},
                                     {"type": "cannon", "position": {"x": 1, "y": 0}}])",
         "listeners[1], type \"cannon\": name - there is no listener with such name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JSONLevelParser::fromData(levelWith(R"("listeners": )" + c.listeners)).error(), c.rejection);
    }
}

TEST(JSONLevelParser, ReadsNestingUpToTheLevelLimit) {
    // The root object, the note and six arrays inside it: LevelFormat::MAX_NESTING_DEPTH.
    const engine::Result<LevelData*> level = JSONLevelParser::fromData(levelWith(R"("note": [[[[[[[1]]]]]]])"));
    EXPECT_TRUE(level) << level.error();
}

TEST(JSONLevelParser, RejectsMalformedLevelsNamingTheFault) {
    struct Case {
        const char* name;
        // A std::string, since many cases are put together at run time and one contains a NUL
        // byte, at which a plain C string would end.
        std::string text;
        // Text that must occur somewhere in the message; the match is partial, so a case can leave
        // out details it does not test.
        const char* fault;
    };
    // 400000 brackets, far beyond the limit of 8. The depth has to be refused before any recursion
    // goes that deep, as one call per bracket could use up the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string twoByTwo = R"({"width": 2, "height": 2})";
    const std::string twoByOne = R"({"width": 2, "height": 1})";
    const std::string spawnAtTopLeft = R"({"position": {"x": 0, "y": 0}})";
    // Several limits are probed just past their ends: 10001 for a side, MAX_OBJECTS + 1 = 2001
    // objects, eight arrays under the root for a depth of 9. Others need a product or a sum: 10000
    // × 101 = 1010000 cells are too many although each side is allowed, and an area at (1, 1) of
    // 1000000 × 1 has its far corner at (1 + 1000000, 1 + 1) = (1000001, 2). Integers are judged
    // by how they are written, so the block 1.0 is refused where 1 is valid.
    const Case cases[] = {
        {"empty text", "", "not JSON"},
        {"not JSON", "size: 4", "not JSON"},
        {"cut short", R"({"size": {"width": 4)", "not JSON"},
        {"trailing text", levelWith("") + " {}", "not JSON"},
        {"NUL byte", levelWith("") + std::string(1, '\0') + "x", "NUL"},
        {"root is an array", "[1, 2]", "not a JSON object"},
        {"no size", R"({"spawnInfo": )" + spawnAtTopLeft + R"(, "blocks": []})", "\"size\" is missing"},
        {"no height", gridLevel(R"({"width": 2})", "[]"), "\"height\" is missing"},
        {"no spawn", R"({"size": )" + twoByTwo + R"(, "blocks": []})", "\"spawnInfo\" is missing"},
        {"no spawn position", gridLevel(twoByTwo, "[]", "{}"), "\"position\" is missing"},
        {"an empty spawn position", gridLevel(twoByTwo, "[]", R"({"position": {}})"), "\"y\" is missing"},
        {"no blocks", R"({"size": )" + twoByTwo + R"(, "spawnInfo": )" + spawnAtTopLeft + "}", "\"blocks\" is missing"},
        {"fractional width", gridLevel(R"({"width": 2.5, "height": 2})", "[]"), "\"width\" is not an integer"},
        {"width as text", gridLevel(R"({"width": "2", "height": 2})", "[]"), "\"width\" is not an integer"},
        {"fractional spawn", gridLevel(twoByTwo, "[]", R"({"position": {"x": 0.5, "y": 0}})"),
         "\"x\" is not an integer"},
        {"spawn beyond reach", gridLevel(twoByTwo, "[]", R"({"position": {"x": 0, "y": -2000000000}})"),
         "the spawn (0, -2000000000) is not a cell of the level's 2 × 2"},
        {"spawn right of the grid", gridLevel(twoByTwo, "[]", R"({"position": {"x": 2, "y": 0}})"),
         "the spawn (2, 0) is not a cell"},
        {"spawn below the grid", gridLevel(twoByTwo, "[]", R"({"position": {"x": 0, "y": 2}})"),
         "the spawn (0, 2) is not a cell"},
        {"zero width", gridLevel(R"({"width": 0, "height": 2})", "[]"), "not 1 to 10000"},
        {"negative height", gridLevel(R"({"width": 2, "height": -3})", "[]"), "not 1 to 10000"},
        {"side over 10000", gridLevel(R"({"width": 10001, "height": 1})", "[]"), "not 1 to 10000"},
        {"over a million cells", gridLevel(R"({"width": 10000, "height": 101})", "[]"), "more than 1000000 cells"},
        {"more rows than the height", gridLevel(twoByOne, "[[0], [0]]"),
         "\"blocks\" has 2 rows, more than the height 1"},
        {"row longer than the width", gridLevel(twoByTwo, "[[0, 0], [1, 1, 1]]"),
         "blocks row 1 has 3 blocks, more than the width 2"},
        {"row is no array", gridLevel(twoByTwo, "[5, [1, 1]]"), "blocks row 0 is not an array"},
        {"block id 20", gridLevel(twoByOne, "[[0, 20]]"), "row 0 column 1 is no block id"},
        {"block id 40", gridLevel(twoByOne, "[[40]]"), "is no block id"},
        {"block id 6", gridLevel(twoByOne, "[[6]]"), "is no block id"},
        {"negative block id", gridLevel(twoByOne, "[[-1]]"), "is no block id"},
        {"fractional block id", gridLevel(twoByOne, "[[1.0]]"), "is no block id"},
        {"listeners not an array", levelWith(R"("listeners": {})"), "\"listeners\" is not an array"},
        {"listener not an object", levelWith(R"("listeners": [3])"), "listeners[0] is not an object"},
        {"listener without type", levelWith(R"("listeners": [{"position": {"x": 0, "y": 0}}])"),
         "listeners[0]: \"type\" is missing"},
        {"listener type not text", levelWith(R"("listeners": [{"type": 2, "position": {"x": 0, "y": 0}}])"),
         "\"type\" is not a string"},
        {"listener without position", levelWith(R"("listeners": [{"type": "ring"}])"), "\"position\" is missing"},
        {"listener position as text", levelWith(R"("listeners": [{"type": "ring", "position": {"x": "1", "y": 0}}])"),
         "\"x\" is not a number"},
        {"listener direction not text",
         levelWith(R"("listeners": [{"type": "ring", "position": {"x": 1, "y": 0}, "direction": 4}])"),
         "\"direction\" is not a string"},
        {"position beyond reach", levelWith(R"("listeners": [{"type": "ring", "position": {"x": 1e30, "y": 0}}])"),
         "\"x\" is 1e+30"},
        {"entity without bounds",
         levelWith(R"("entities": [{"position": {"x": 0, "y": 0}, "first": {"x": 0, "y": 0}}])"),
         "entities[0]: \"second\" is missing"},
        {"entity speed as text",
         levelWith(R"("entities": [{"position": {"x": 0, "y": 0}, "first": {"x": 0, "y": 0},
                                    "second": {"x": 0, "y": 0}, "speed": "2"}])"),
         "\"speed\" is not a number"},
        {"area without height", levelWith(R"("areas": [{"position": {"x": 0, "y": 0}, "width": 2}])"),
         "areas[0]: \"height\" is missing"},
        {"area of negative width",
         levelWith(R"("areas": [{"position": {"x": 0, "y": 0}, "width": -2, "height": 1}])"), "negative"},
        {"listener left of the grid", levelWith(R"("listeners": [{"type": "ring", "position": {"x": -0.5, "y": 0}}])"),
         "listeners[0]: the position (-0.5, 0) lies outside the level's 4 × 3 cells"},
        {"listener below the grid", levelWith(R"("listeners": [{"type": "ring", "position": {"x": 1, "y": 3.5}}])"),
         "listeners[0]: the position (1, 3.5) lies outside"},
        {"entity outside the grid",
         levelWith(R"("entities": [{"position": {"x": 0, "y": -7}, "first": {"x": 0, "y": 0},
                                    "second": {"x": 1, "y": 0}}])"),
         "entities[0]: the position (0, -7) lies outside"},
        {"area wider than the grid",
         levelWith(R"("areas": [{"position": {"x": 1, "y": 1}, "width": 1000000, "height": 1}])"),
         "areas[0]: the far corner (1000001, 2) lies outside"},
        {"more objects than a level may hold",
         levelWith(R"("listeners": [)" + objectList(LevelFormat::MAX_OBJECTS + 1) + "]"),
         "the level has 2001 objects, more than 2000"},
        {"nested too deep", deep, "deeper than 8"},
        {"nested too deep in a note", levelWith(R"("note": [[[[[[[[1]]]]]]]])"), "deeper than 8"},
        {"a text larger than any level", levelWith("") + std::string(LevelFormat::MAX_FILE_SIZE, ' '),
         "the level is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<LevelData*> level = JSONLevelParser::fromData(c.text);
        EXPECT_FALSE(level) << "the level loaded";
        // A refusal alone would not do: a text can fail for another reason than the one its case
        // is about, so the message is checked too.
        EXPECT_NE(level.error().find(c.fault), std::string::npos) << level.error();
    }
}

TEST(JSONLevelParser, AcceptsObjectsOnTheGridsEdgesAndAsManyAsALevelMayHold) {
    // The ring at (4, 3) sits on the far corner of the 4 × 3 grid, one past the last cell (3, 2),
    // and is accepted, because the bounds include the edges. The area from (0, 0) reaches the same
    // corner.
    RefPtr<LevelData> edges = parse(levelWith(R"("listeners": [{"type": "ring", "position": {"x": 4, "y": 3}}],
        "areas": [{"position": {"x": 0, "y": 0}, "width": 4, "height": 3}])"));
    EXPECT_EQ(edges->getDrawables().size(), 2u);
    // Exactly MAX_OBJECTS passes; the table of malformed levels refuses one more.
    RefPtr<LevelData> full = parse(levelWith(R"("listeners": [)" + objectList(LevelFormat::MAX_OBJECTS) + "]"));
    EXPECT_EQ(full->getDrawables().size(), LevelFormat::MAX_OBJECTS);
}

TEST(JSONLevelParser, AcceptsAsMuchNestingAsALevelMayHave) {
    RefPtr<LevelData> level = parse(levelWith(R"("note": [[[[[[[1]]]]]]])"));
    EXPECT_EQ(level->getMapSize(), engine::Size(4, 3));
}

TEST(JSONLevelParser, FileRejectionsNameTheFile) {
    LevelFixtureRoot root;
    struct Case {
        const char* path;
        const char* fault;
    };
    // A refusal from fromFile starts with the path and a colon, followed by the fault in the form
    // fromData gives it. The last case asks just for the path, so the wording of the file error
    // stays free.
    const Case cases[] = {
        {"levels/broken-grid.json", "levels/broken-grid.json: blocks row 0 has 3 blocks, more than the width 2"},
        {"levels/unknown-object.json",
         "levels/unknown-object.json: listeners[0], type \"cannon\": name - there is no listener with such name"},
        {"levels/no-such-level.json", "levels/no-such-level.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Result<LevelData*> level = JSONLevelParser::fromFile(c.path);
        EXPECT_FALSE(level) << "the level loaded";
        EXPECT_NE(level.error().find(c.fault), std::string::npos) << level.error();
    }
}

}  // namespace
}  // namespace Tavrino
