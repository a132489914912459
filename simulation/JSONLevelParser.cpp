/*
 * Turns a level's JSON text into a LevelData, or into a message saying what is wrong and where.
 * The text is parsed under size and depth limits, then the grid size is read first because the
 * spawn, cells and objects are checked against it. Small helpers fetch and check single members,
 * and the list readers build the objects through them. The first fault ends the reading and
 * travels up as a failed Result. The LevelData is created only after everything has been read, so
 * a refused file leaves no half-filled level.
 */
#include "simulation/JSONLevelParser.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "simulation/BallListenerFactory.h"
#include "simulation/BoundedJson.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "simulation/LevelHash.h"
#include "simulation/Ring.h"
#include "simulation/Spider.h"
#include "simulation/Water.h"

namespace Tavrino {

namespace {

using engine::fail;
using engine::Result;
using JsonValue = rapidjson::Value;
using Objects = std::vector<std::unique_ptr<BallListenerCastableToNode>>;

// The length is checked before parsing, so an oversized text costs no parsing work. fromData can
// be called without fromFile, so the limit is applied here as well as when the file is read.
Result<> parseDocument(std::string_view text, rapidjson::Document& document) {
    if (text.size() > LevelFormat::MAX_FILE_SIZE) {
        return fail(fmt::format("the level is too large ({} bytes, more than {})", text.size(), LevelFormat::MAX_FILE_SIZE));
    }
    if (Result<> parsed = BoundedJson::parse(text, document, LevelFormat::MAX_NESTING_DEPTH); !parsed) {
        // The parser's message has to read as the end of this sentence.
        return fail("the level is " + parsed.error());
    }
    return {};
}

// Expects a JSON object, as RapidJSON's FindMember does. Null means the member is absent; a member
// whose value is JSON null still gives a pointer. The pointer leads into the document and is good
// only while that document lives unchanged.
const JsonValue* findMember(const JsonValue& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

Result<const JsonValue*> requireMember(const JsonValue& object, const char* name) {
    const JsonValue* value = findMember(object, name);
    if (!value) return fail(fmt::format("\"{}\" is missing", name));
    return value;
}

Result<const JsonValue*> requireObject(const JsonValue& object, const char* name) {
    Result<const JsonValue*> value = requireMember(object, name);
    // A missing member keeps the failure from requireMember; the type is looked at only when there
    // is a value.
    if (value && !(*value)->IsObject()) return fail(fmt::format("\"{}\" is not an object", name));
    return value;
}

Result<int> requireInt(const JsonValue& object, const char* name) {
    Result<const JsonValue*> value = requireMember(object, name);
    if (!value) return fail(value.error());
    // RapidJSON stores 3.0 as a double, so it is refused here just like 3.5, and so is a whole
    // number too large for an int.
    if (!(*value)->IsInt()) return fail(fmt::format("\"{}\" is not an integer", name));
    return (*value)->GetInt();
}

/// A coordinate, size or speed: any JSON number within the bounds the game can handle.
Result<float> requireNumber(const JsonValue& object, const char* name) {
    Result<const JsonValue*> value = requireMember(object, name);
    if (!value) return fail(value.error());
    if (!(*value)->IsNumber()) return fail(fmt::format("\"{}\" is not a number", name));
    double number = (*value)->GetDouble();
    // Checked as a double, before narrowing, so the bounds apply to the number in the file and not
    // to its rounded float. Whole numbers pass too, since GetDouble converts them.
    if (!LevelFormat::isCoordinate(number)) {
        return fail(fmt::format("\"{}\" is {}, beyond {}", name, number, LevelFormat::MAX_COORDINATE));
    }
    return static_cast<float>(number);
}

/// The text of an optional member; null when absent.
Result<const char*> optionalString(const JsonValue& object, const char* name) {
    const JsonValue* value = findMember(object, name);
    // Absence is a success holding a null pointer, so callers test the Result first and then the
    // pointer inside it.
    if (!value) return nullptr;
    if (!value->IsString()) return fail(fmt::format("\"{}\" is not a string", name));
    return value->GetString();
}

/// The position in the member `name` of `object`.
Result<engine::Vec2> requirePosition(const JsonValue& object, const char* name) {
    Result<const JsonValue*> position = requireMember(object, name);
    if (!position) return fail(position.error());
    return JSONLevelParser::parsePosition(**position);
}

/// Runs read on every object of an optional list with its index, naming the object in any
/// rejection.
template <typename Read>
Result<> forEachObject(const JsonValue& document, const char* name, Read read) {
    const JsonValue* list = findMember(document, name);
    // A missing list counts as an empty one.
    if (!list) return {};
    if (!list->IsArray()) return fail(fmt::format("\"{}\" is not an array", name));
    // The types of all elements are checked before any is read. If element 0 has a bad position
    // and element 2 is a number, the message is about element 2.
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        if (!(*list)[i].IsObject()) return fail(fmt::format("{}[{}] is not an object", name, i));
    }
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        Result<> object = read((*list)[i], i);
        // The reader's own message follows the place, so a fault in the second object starts with
        // the list's name and [1]. Objects after the failing one are not read.
        if (!object) return fail(fmt::format("{}[{}]: {}", name, i, object.error()));
    }
    return {};
}

/// Objects, spawn and areas must lie on the grid: outside it a ball falls for ever and a
/// drawing grows with a size the grid does not bound.
Result<> requireOnGrid(engine::Vec2 point, engine::Size grid, const char* what) {
    // Both edges count as inside, because an area may end exactly on the border: on a 10 × 5 grid
    // (10, 5) passes and (10.5, 5) does not. Stated as a negated "inside" test, it also refuses
    // NaN, for which every comparison is false.
    if (!(point.x >= 0 && point.y >= 0 && point.x <= grid.width && point.y <= grid.height)) {
        return fail(fmt::format("the {} ({}, {}) lies outside the level's {} × {} cells", what, point.x, point.y,
                                grid.width, grid.height));
    }
    return {};
}

// Adds up the three lists together, so the limit holds for the level and not for each list. Runs
// before any object is built.
Result<> requireFewEnoughObjects(const JsonValue& document) {
    std::size_t count = 0;
    for (const char* name : {LevelFormat::LISTENERS_KEY, LevelFormat::ENTITIES_KEY, LevelFormat::AREAS_KEY}) {
        // A member that is not an array adds nothing here; forEachObject refuses it later with a
        // clearer message.
        if (const JsonValue* list = findMember(document, name); list && list->IsArray()) count += list->Size();
    }
    if (count > LevelFormat::MAX_OBJECTS) {
        return fail(fmt::format("the level has {} objects, more than {}", count, LevelFormat::MAX_OBJECTS));
    }
    return {};
}

Result<engine::Size> readGridSize(const JsonValue& document) {
    Result<const JsonValue*> size = requireObject(document, LevelFormat::SIZE_KEY);
    if (!size) return fail(size.error());
    Result<int> width = requireInt(**size, LevelFormat::WIDTH_KEY);
    if (!width) return fail(width.error());
    Result<int> height = requireInt(**size, LevelFormat::HEIGHT_KEY);
    if (!height) return fail(height.error());
    if (*width < 1 || *height < 1 || *width > LevelFormat::MAX_SIDE || *height > LevelFormat::MAX_SIDE) {
        return fail(
            fmt::format("the size {} × {} is not 1 to {} cells a side", *width, *height, LevelFormat::MAX_SIDE));
    }
    // Widened before multiplying, so the product cannot overflow an int whatever the side limit
    // is.
    if (static_cast<long long>(*width) * *height > LevelFormat::MAX_CELLS) {
        return fail(fmt::format("the size {} × {} has more than {} cells", *width, *height, LevelFormat::MAX_CELLS));
    }
    // The sides are whole numbers held as floats; fromData casts them back to int for readGrid.
    return engine::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

/// The spawn cell, which must be a cell of the grid.
Result<engine::Vec2> readSpawn(const JsonValue& spawnInfo, engine::Size grid) {
    Result<const JsonValue*> position = requireObject(spawnInfo, LevelFormat::POSITION_KEY);
    if (!position) return fail(position.error());
    // y before x: a spawn without either has always been refused for its "y".
    Result<int> y = requireInt(**position, LevelFormat::Y_KEY);
    if (!y) return fail(y.error());
    Result<int> x = requireInt(**position, LevelFormat::X_KEY);
    if (!x) return fail(x.error());
    engine::Vec2 spawn(static_cast<float>(*x), static_cast<float>(*y));
    // The upper bounds are exclusive, unlike in requireOnGrid: the spawn names a cell, so on a 10
    // × 5 grid the last one is (9, 4).
    if (!(spawn.x >= 0 && spawn.y >= 0 && spawn.x < grid.width && spawn.y < grid.height)) {
        return fail(fmt::format("the spawn ({}, {}) is not a cell of the level's {} × {}", spawn.x, spawn.y,
                                grid.width, grid.height));
    }
    return spawn;
}

BlockData cellOf(int id, std::size_t x, std::size_t y) {
    BlockData cell(id);
    cell.setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    return cell;
}

// Returns the cells row by row in one vector of exactly width × height entries. The whole grid is
// filled with id 0 first, then the file's blocks overwrite their own places.
Result<std::vector<BlockData>> readGrid(const JsonValue& document, int width, int height) {
    const auto columns = static_cast<std::size_t>(width);
    const auto lines = static_cast<std::size_t>(height);
    // Cells the file leaves out (short rows, missing rows) are empty, but still know their place.
    std::vector<BlockData> cells;
    cells.reserve(columns * lines);
    for (std::size_t y = 0; y < lines; ++y) {
        for (std::size_t x = 0; x < columns; ++x) cells.push_back(cellOf(0, x, y));
    }
    // The member itself is required, but it may be an empty array, which leaves every cell at 0.
    Result<const JsonValue*> blocks = requireMember(document, LevelFormat::BLOCKS_KEY);
    if (!blocks) return fail(blocks.error());
    const JsonValue& rows = **blocks;
    if (!rows.IsArray()) return fail("\"blocks\" is not an array");
    // Together with the row length check below, this keeps every index within the vector.
    if (rows.Size() > lines) {
        return fail(fmt::format("\"blocks\" has {} rows, more than the height {}", rows.Size(), height));
    }
    for (rapidjson::SizeType y = 0; y < rows.Size(); ++y) {
        const JsonValue& row = rows[y];
        if (!row.IsArray()) return fail(fmt::format("blocks row {} is not an array", y));
        // Without this check a long row would spill into the next: in a grid 4 wide, column 4 of
        // row 0 has index 4, which is column 0 of row 1.
        if (row.Size() > columns) {
            return fail(fmt::format("blocks row {} has {} blocks, more than the width {}", y, row.Size(), width));
        }
        for (rapidjson::SizeType x = 0; x < row.Size(); ++x) {
            // IsInt has to come first, since GetInt may only be called on a value that is an int.
            if (!row[x].IsInt() || !LevelFormat::isBlockId(row[x].GetInt())) {
                return fail(fmt::format("blocks row {} column {} is no block id", y, x));
            }
            // With 10 columns, column 3 of row 2 goes to index 23.
            cells[x + y * columns] = cellOf(row[x].GetInt(), x, y);
        }
    }
    return cells;
}

// Gathers the extra settings a listener may carry for the factory. Members that are not strings
// are left out without an error, and of two strings with the same name the later one wins.
std::map<std::string, std::string> stringMembers(const JsonValue& object) {
    std::map<std::string, std::string> properties;
    for (const auto& member : object.GetObject()) {
        if (member.value.IsString()) properties[member.name.GetString()] = member.value.GetString();
    }
    return properties;
}

/// The ball listeners of the file, counting the rings among them.
Result<> readListeners(const JsonValue& document, engine::Size grid, Objects& objects, unsigned& ringNum) {
    // A type the factory does not know is said with the factory's own words, beside the type
    // and the place, rather than after the place as the other faults are.
    std::string unknownObject;
    // Direction, type and position are checked before the factory is called, so it gets a point on
    // the grid and a type that is not null.
    auto readListener = [&](const JsonValue& listener, rapidjson::SizeType index) -> Result<> {
        Result<BallHandler::Direction> direction =
            JSONLevelParser::parseListenerDirection(listener, LevelFormat::DIRECTION_KEY);
        if (!direction) return fail(direction.error());
        Result<const char*> type = optionalString(listener, LevelFormat::TYPE_KEY);
        if (!type) return fail(type.error());
        // The inner pointer is tested here: null means the member is absent. An empty string
        // passes on to the factory.
        if (!*type) return fail("\"type\" is missing");
        Result<engine::Vec2> position = requirePosition(listener, LevelFormat::POSITION_KEY);
        if (!position) return fail(position.error());
        if (Result<> onGrid = requireOnGrid(*position, grid, "position"); !onGrid) return onGrid;
        std::unique_ptr<BallListenerDrawable> object;
        // Turns the factory's exception into a failed Result, which the rest of the parser uses.
        // Only std::invalid_argument is caught; others leave the parser.
        try {
            object = BallListenerFactory::forName(*type, *position, *direction, stringMembers(listener));
        } catch (const std::invalid_argument& unknown) {
            unknownObject =
                fmt::format("{}[{}], type \"{}\": {}", LevelFormat::LISTENERS_KEY, index, *type, unknown.what());
            return fail(unknownObject);
        }
        // Rings are told by the built object's id, not by the type name in the file.
        if (object->getId() == Ring::ID) ++ringNum;
        objects.push_back(std::move(object));
        return {};
    };
    Result<> read = forEachObject(document, LevelFormat::LISTENERS_KEY, readListener);
    // By now forEachObject has put the list name and index before the message, which already holds
    // them. The saved text replaces that doubled one.
    if (!read && !unknownObject.empty()) return fail(unknownObject);
    return read;
}

/// The spiders of the file.
Result<> readEntities(const JsonValue& document, engine::Size grid, Objects& objects) {
    auto readSpider = [&](const JsonValue& entity, rapidjson::SizeType) -> Result<> {
        Result<Entity::Direction> direction = JSONLevelParser::parseEntityDirection(entity, LevelFormat::DIRECTION_KEY);
        if (!direction) return fail(direction.error());
        // An absent speed means 1, but one that is present has to be a valid number; a bad value
        // does not fall back to 1.
        Result<float> speed = findMember(entity, LevelFormat::SPEED_KEY) ? requireNumber(entity, LevelFormat::SPEED_KEY)
                                                                         : Result<float>(1.0f);
        if (!speed) return fail(speed.error());
        Result<engine::Vec2> position = requirePosition(entity, LevelFormat::POSITION_KEY);
        if (!position) return fail(position.error());
        // The two path points are held only to the coordinate bounds of requireNumber; the grid
        // check below is for the starting position.
        Result<engine::Vec2> first = requirePosition(entity, LevelFormat::FIRST_KEY);
        if (!first) return fail(first.error());
        Result<engine::Vec2> second = requirePosition(entity, LevelFormat::SECOND_KEY);
        if (!second) return fail(second.error());
        if (Result<> onGrid = requireOnGrid(*position, grid, "position"); !onGrid) return onGrid;
        auto spider = std::make_unique<Spider>();
        spider->setup(*position, *first, *second, *direction, *speed);
        objects.push_back(std::move(spider));
        return {};
    };
    return forEachObject(document, LevelFormat::ENTITIES_KEY, readSpider);
}

/// The water of the file.
Result<> readAreas(const JsonValue& document, engine::Size grid, Objects& objects) {
    auto readWater = [&](const JsonValue& area, rapidjson::SizeType) -> Result<> {
        Result<engine::Vec2> position = requirePosition(area, LevelFormat::POSITION_KEY);
        if (!position) return fail(position.error());
        Result<float> width = requireNumber(area, LevelFormat::WIDTH_KEY);
        if (!width) return fail(width.error());
        Result<float> height = requireNumber(area, LevelFormat::HEIGHT_KEY);
        if (!height) return fail(height.error());
        // The corner checks alone would miss this: at x 5 a width of -2 puts the far corner at 3,
        // and both points lie on the grid. Zero is allowed.
        if (*width < 0 || *height < 0) return fail("the area's width or height is negative");
        if (Result<> onGrid = requireOnGrid(*position, grid, "position"); !onGrid) return onGrid;
        // With the position already checked, this bounds the size too: on a grid 10 wide, water at
        // x 8 may be 2 wide but not 3.
        if (Result<> onGrid = requireOnGrid(*position + engine::Vec2(*width, *height), grid, "far corner"); !onGrid) {
            return onGrid;
        }
        // Read like an entity's heading for the file's sake; water has no heading.
        if (Result<Entity::Direction> heading = JSONLevelParser::parseEntityDirection(area, LevelFormat::DIRECTION_KEY);
            !heading) {
            return fail(heading.error());
        }
        const JsonValue* hermetic = findMember(area, LevelFormat::HERMETIC_KEY);
        auto water = std::make_unique<Water>();
        // Water is hermetic when the member is absent or is JSON true. Any other value, such as
        // false, 1 or the text "true", makes it not hermetic and raises no error.
        water->setup(engine::Rect(position->x, position->y, *width, *height), !hermetic || hermetic->IsTrue());
        objects.push_back(std::move(water));
        return {};
    };
    return forEachObject(document, LevelFormat::AREAS_KEY, readWater);
}

}  // namespace

// Faults in the level get the path put before them; a failure to read the file is passed on in the
// reader's own words. The size limit is handed to the reader as well.
Result<LevelData*> JSONLevelParser::fromFile(const std::string& path) {
    auto text = engine::FileUtils::getInstance().getStringFromFile(path, LevelFormat::MAX_FILE_SIZE);
    if (!text) return fail(text.error());
    Result<LevelData*> level = fromData(*text);
    if (!level) return fail(fmt::format("{}: {}", path, level.error()));
    return level;
}

// The order of the checks decides which fault is named when a file has several, as only the first
// is returned.
Result<LevelData*> JSONLevelParser::fromData(std::string_view text) {
    rapidjson::Document document;
    if (Result<> parsed = parseDocument(text, document); !parsed) return fail(parsed.error());
    if (!document.IsObject()) return fail("the level is not a JSON object");

    Result<engine::Size> mapSize = readGridSize(document);
    if (!mapSize) return fail(mapSize.error());
    Result<const JsonValue*> spawnInfo = requireObject(document, LevelFormat::SPAWN_INFO_KEY);
    if (!spawnInfo) return fail(spawnInfo.error());
    Result<engine::Vec2> spawn = readSpawn(**spawnInfo, *mapSize);
    if (!spawn) return fail(spawn.error());
    // Has to come before the list readers, which allocate an object for each entry.
    if (Result<> few = requireFewEnoughObjects(document); !few) return fail(few.error());
    Result<BallHandler::Size> ballType = parseSize(**spawnInfo, LevelFormat::TYPE_KEY);
    if (!ballType) return fail(ballType.error());
    Result<std::vector<BlockData>> cells =
        readGrid(document, static_cast<int>(mapSize->width), static_cast<int>(mapSize->height));
    if (!cells) return fail(cells.error());

    // Owns the objects until the level takes them, so a failure in a later list frees those
    // already built.
    Objects objects;
    unsigned ringNum = 0;
    if (Result<> read = readListeners(document, *mapSize, objects, ringNum); !read) return fail(read.error());
    if (Result<> read = readEntities(document, *mapSize, objects); !read) return fail(read.error());
    if (Result<> read = readAreas(document, *mapSize, objects); !read) return fail(read.error());

    // Nothing from here on returns a failure.
    LevelData* level = LevelData::create();
    level->setMapSize(*mapSize);
    level->setBallType(*ballType);
    level->setStartPosition(*spawn);
    level->setRingNum(ringNum);
    // Taken from the parsed document and not from the text, so spacing and line breaks in the file
    // do not affect it.
    level->setContentHash(LevelHash::ofDocument(document));
    // Cells and objects are moved into the call, so neither local may be used afterwards.
    level->setMap(std::move(*cells));
    level->setBallListenerDrawables(std::move(objects));
    return level;
}

// An absent member gives SMALL, the same as a text that is not known; only a member that is not a
// string is refused.
Result<BallHandler::Size> JSONLevelParser::parseSize(const rapidjson::Value& object, const char* name) {
    Result<const char*> text = optionalString(object, name);
    if (!text) return fail(text.error());
    return *text ? sizeForString(*text) : BallHandler::SMALL;
}

Result<BallHandler::Direction> JSONLevelParser::parseListenerDirection(const rapidjson::Value& object,
                                                                       const char* name) {
    Result<const char*> text = optionalString(object, name);
    if (!text) return fail(text.error());
    // Absent and unknown differ: without the member there is no direction, while a text that is
    // not recognised becomes TOP.
    return *text ? directionForString(*text) : BallHandler::NONE;
}

Result<Entity::Direction> JSONLevelParser::parseEntityDirection(const rapidjson::Value& object, const char* name) {
    Result<const char*> text = optionalString(object, name);
    if (!text) return fail(text.error());
    // Follows the same rule as for listeners: NONE when absent, TOP for a text not in the table.
    return *text ? entityDirectionForString(*text) : Entity::NONE;
}

// Unlike the spawn, a position may have fractions, so objects can sit between cells. Whether it
// lies on the grid is left to the caller, as the grid is not known here.
Result<engine::Vec2> JSONLevelParser::parsePosition(const rapidjson::Value& object) {
    if (!object.IsObject()) return fail("a position is not an object");
    Result<float> x = requireNumber(object, LevelFormat::X_KEY);
    if (!x) return fail(x.error());
    Result<float> y = requireNumber(object, LevelFormat::Y_KEY);
    if (!y) return fail(y.error());
    return engine::Vec2(*x, *y);
}

// The match is exact, including letter case.
BallHandler::Size JSONLevelParser::sizeForString(std::string_view text) {
    return text == LevelFormat::BIG_VAL ? BallHandler::BIG : BallHandler::SMALL;
}

BallHandler::Direction JSONLevelParser::directionForString(std::string_view text) {
    if (text == LevelFormat::RIGHT_VAL) return BallHandler::RIGHT;
    if (text == LevelFormat::BOTTOM_VAL) return BallHandler::BOTTOM;
    if (text == LevelFormat::LEFT_VAL) return BallHandler::LEFT;
    // Only four directions exist here, so a diagonal heading meant for an entity also ends up as
    // TOP.
    return BallHandler::TOP;
}

Entity::Direction JSONLevelParser::entityDirectionForString(std::string_view text) {
    // Built once, on the first call. The keys are views and not copies, so the LevelFormat texts
    // behind them must live as long as the table.
    static const std::map<std::string_view, Entity::Direction> headings = {
        {LevelFormat::TOP_VAL, Entity::TOP},
        {LevelFormat::TOP_RIGHT_VAL, Entity::TOP_RIGHT},
        {LevelFormat::RIGHT_VAL, Entity::RIGHT},
        {LevelFormat::BOTTOM_RIGHT_VAL, Entity::BOTTOM_RIGHT},
        {LevelFormat::BOTTOM_VAL, Entity::BOTTOM},
        {LevelFormat::BOTTOM_LEFT_VAL, Entity::BOTTOM_LEFT},
        {LevelFormat::LEFT_VAL, Entity::LEFT},
        {LevelFormat::TOP_LEFT_VAL, Entity::TOP_LEFT},
    };
    auto heading = headings.find(text);
    return heading == headings.end() ? Entity::TOP : heading->second;
}

}  // namespace Tavrino
