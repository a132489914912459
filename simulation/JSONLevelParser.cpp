#include "simulation/JSONLevelParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "engine/platform/FileUtils.h"
#include "simulation/BallListenerFactory.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "simulation/LevelFormatError.h"
#include "simulation/Ring.h"
#include "simulation/Spider.h"
#include "simulation/UnknownLevelObjectError.h"
#include "simulation/Water.h"

namespace Tavrino {

namespace {

using JsonValue = rapidjson::Value;
using Objects = std::vector<std::unique_ptr<BallListenerCastableToNode>>;

/// Hands the parser's events on to the document, refusing to go deeper than a level needs, so
/// that a hostile file cannot exhaust memory or the stack with nesting.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : target(document) {}

    bool Null() { return target.Null(); }
    bool Bool(bool b) { return target.Bool(b); }
    bool Int(int i) { return target.Int(i); }
    bool Uint(unsigned u) { return target.Uint(u); }
    bool Int64(std::int64_t i) { return target.Int64(i); }
    bool Uint64(std::uint64_t u) { return target.Uint64(u); }
    bool Double(double d) { return target.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return target.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return target.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return target.Key(text, length, copy); }
    bool StartObject() { return enter() && target.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth;
        return target.EndObject(members);
    }
    bool StartArray() { return enter() && target.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth;
        return target.EndArray(elements);
    }

    bool wentTooDeep() const { return tooDeep; }

private:
    bool enter() {
        if (++depth <= LevelFormat::MAX_NESTING_DEPTH) return true;
        tooDeep = true;
        return false;
    }

    rapidjson::Document& target;
    int depth = 0;
    bool tooDeep = false;
};

void parseDocument(std::string_view text, rapidjson::Document& document) {
    // The parser would take a NUL byte for the end of the text and ignore what follows.
    if (text.find('\0') != std::string_view::npos) throw LevelFormatError("the level is not JSON: it holds a NUL byte");
    std::string terminated(text);
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generator = [&](rapidjson::Document& handler) {
        DepthLimitedHandler limited(handler);
        rapidjson::StringStream stream(terminated.c_str());
        rapidjson::Reader reader;
        // Iterative parsing keeps the machine stack flat whatever the input.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limited);
        tooDeep = limited.wentTooDeep();
        return !result.IsError();
    };
    document.Populate(generator);
    if (tooDeep) {
        throw LevelFormatError(fmt::format("the level nests arrays and objects deeper than {} levels",
                                           LevelFormat::MAX_NESTING_DEPTH));
    }
    if (result.IsError()) {
        throw LevelFormatError(fmt::format("the level is not JSON: {} (at byte {})",
                                           rapidjson::GetParseError_En(result.Code()), result.Offset()));
    }
}

const JsonValue* findMember(const JsonValue& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

const JsonValue& requireMember(const JsonValue& object, const char* name) {
    const JsonValue* value = findMember(object, name);
    if (!value) throw LevelFormatError(fmt::format("\"{}\" is missing", name));
    return *value;
}

const JsonValue& requireObject(const JsonValue& object, const char* name) {
    const JsonValue& value = requireMember(object, name);
    if (!value.IsObject()) throw LevelFormatError(fmt::format("\"{}\" is not an object", name));
    return value;
}

int requireInt(const JsonValue& object, const char* name) {
    const JsonValue& value = requireMember(object, name);
    if (!value.IsInt()) throw LevelFormatError(fmt::format("\"{}\" is not an integer", name));
    return value.GetInt();
}

/// A coordinate, size or speed: any JSON number within the bounds the game can handle.
float requireNumber(const JsonValue& object, const char* name) {
    const JsonValue& value = requireMember(object, name);
    if (!value.IsNumber()) throw LevelFormatError(fmt::format("\"{}\" is not a number", name));
    double number = value.GetDouble();
    if (!LevelFormat::isCoordinate(number)) {
        throw LevelFormatError(fmt::format("\"{}\" is {}, beyond {}", name, number, LevelFormat::MAX_COORDINATE));
    }
    return static_cast<float>(number);
}

/// The text of an optional member; null when absent.
const char* optionalString(const JsonValue& object, const char* name) {
    const JsonValue* value = findMember(object, name);
    if (!value) return nullptr;
    if (!value->IsString()) throw LevelFormatError(fmt::format("\"{}\" is not a string", name));
    return value->GetString();
}

/// An optional list of objects; null when absent.
const JsonValue* optionalObjectList(const JsonValue& document, const char* name) {
    const JsonValue* list = findMember(document, name);
    if (!list) return nullptr;
    if (!list->IsArray()) throw LevelFormatError(fmt::format("\"{}\" is not an array", name));
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        if (!(*list)[i].IsObject()) throw LevelFormatError(fmt::format("{}[{}] is not an object", name, i));
    }
    return list;
}

/// Runs read on every object of an optional list with its index, naming the object in any
/// rejection.
template <typename Read>
void forEachObject(const JsonValue& document, const char* name, Read read) {
    const JsonValue* list = optionalObjectList(document, name);
    if (!list) return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        try {
            read((*list)[i], i);
        } catch (const LevelFormatError& error) {
            throw LevelFormatError(fmt::format("{}[{}]: {}", name, i, error.what()));
        }
    }
}

/// Objects, spawn and areas must lie on the grid: outside it a ball falls for ever and a
/// drawing grows with a size the grid does not bound.
void requireOnGrid(engine::Vec2 point, engine::Size grid, const char* what) {
    if (!(point.x >= 0 && point.y >= 0 && point.x <= grid.width && point.y <= grid.height)) {
        throw LevelFormatError(fmt::format("the {} ({}, {}) lies outside the level's {} × {} cells", what, point.x, point.y,
                                           grid.width, grid.height));
    }
}

void requireFewEnoughObjects(const JsonValue& document) {
    std::size_t count = 0;
    for (const char* name : {LevelFormat::LISTENERS_KEY, LevelFormat::ENTITIES_KEY, LevelFormat::AREAS_KEY}) {
        if (const JsonValue* list = findMember(document, name); list && list->IsArray()) count += list->Size();
    }
    if (count > LevelFormat::MAX_OBJECTS) {
        throw LevelFormatError(fmt::format("the level has {} objects, more than {}", count, LevelFormat::MAX_OBJECTS));
    }
}

engine::Size readGridSize(const JsonValue& document) {
    const JsonValue& size = requireObject(document, LevelFormat::SIZE_KEY);
    int width = requireInt(size, LevelFormat::WIDTH_KEY);
    int height = requireInt(size, LevelFormat::HEIGHT_KEY);
    if (width < 1 || height < 1 || width > LevelFormat::MAX_SIDE || height > LevelFormat::MAX_SIDE) {
        throw LevelFormatError(fmt::format("the size {} × {} is not 1 to {} cells a side", width, height,
                                           LevelFormat::MAX_SIDE));
    }
    if (static_cast<long long>(width) * height > LevelFormat::MAX_CELLS) {
        throw LevelFormatError(fmt::format("the size {} × {} has more than {} cells", width, height,
                                           LevelFormat::MAX_CELLS));
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}


BlockData cellOf(int id, std::size_t x, std::size_t y) {
    BlockData cell(id);
    cell.setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    return cell;
}

std::vector<BlockData> readGrid(const JsonValue& document, int width, int height) {
    const auto columns = static_cast<std::size_t>(width);
    const auto lines = static_cast<std::size_t>(height);
    // Cells the file leaves out (short rows, missing rows) are empty, but still know their place.
    std::vector<BlockData> cells;
    cells.reserve(columns * lines);
    for (std::size_t y = 0; y < lines; ++y) {
        for (std::size_t x = 0; x < columns; ++x) cells.push_back(cellOf(0, x, y));
    }
    const JsonValue& rows = requireMember(document, LevelFormat::BLOCKS_KEY);
    if (!rows.IsArray()) throw LevelFormatError("\"blocks\" is not an array");
    if (rows.Size() > lines) {
        throw LevelFormatError(fmt::format("\"blocks\" has {} rows, more than the height {}", rows.Size(), height));
    }
    for (rapidjson::SizeType y = 0; y < rows.Size(); ++y) {
        const JsonValue& row = rows[y];
        if (!row.IsArray()) throw LevelFormatError(fmt::format("blocks row {} is not an array", y));
        if (row.Size() > columns) {
            throw LevelFormatError(
                fmt::format("blocks row {} has {} blocks, more than the width {}", y, row.Size(), width));
        }
        for (rapidjson::SizeType x = 0; x < row.Size(); ++x) {
            if (!row[x].IsInt() || !LevelFormat::isBlockId(row[x].GetInt())) {
                throw LevelFormatError(fmt::format("blocks row {} column {} is no block id", y, x));
            }
            cells[x + y * columns] = cellOf(row[x].GetInt(), x, y);
        }
    }
    return cells;
}

std::map<std::string, std::string> stringMembers(const JsonValue& object) {
    std::map<std::string, std::string> properties;
    for (const auto& member : object.GetObject()) {
        if (member.value.IsString()) properties[member.name.GetString()] = member.value.GetString();
    }
    return properties;
}

}  // namespace

LevelData* JSONLevelParser::fromFile(const std::string& path) {
    auto text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!text) throw LevelFormatError(text.error());
    try {
        return fromData(*text);
    } catch (const LevelFormatError& error) {
        throw LevelFormatError(fmt::format("{}: {}", path, error.what()));
    }
}

LevelData* JSONLevelParser::fromData(std::string_view text) {
    rapidjson::Document document;
    parseDocument(text, document);
    if (!document.IsObject()) throw LevelFormatError("the level is not a JSON object");

    engine::Size mapSize = readGridSize(document);
    const JsonValue& spawnInfo = requireObject(document, LevelFormat::SPAWN_INFO_KEY);
    const JsonValue& spawnPosition = requireObject(spawnInfo, LevelFormat::POSITION_KEY);
    engine::Vec2 spawn(static_cast<float>(requireInt(spawnPosition, LevelFormat::X_KEY)),
                       static_cast<float>(requireInt(spawnPosition, LevelFormat::Y_KEY)));
    if (!(spawn.x >= 0 && spawn.y >= 0 && spawn.x < mapSize.width && spawn.y < mapSize.height)) {
        throw LevelFormatError(fmt::format("the spawn ({}, {}) is not a cell of the level's {} × {}", spawn.x, spawn.y,
                                           mapSize.width, mapSize.height));
    }
    requireFewEnoughObjects(document);
    BallHandler::Size ballType = parseSize(spawnInfo, LevelFormat::TYPE_KEY);
    std::vector<BlockData> cells =
        readGrid(document, static_cast<int>(mapSize.width), static_cast<int>(mapSize.height));

    Objects objects;
    unsigned ringNum = 0;
    forEachObject(document, LevelFormat::LISTENERS_KEY, [&](const JsonValue& listener, rapidjson::SizeType index) {
        BallHandler::Direction direction = parseListenerDirection(listener, LevelFormat::DIRECTION_KEY);
        const char* type = optionalString(listener, LevelFormat::TYPE_KEY);
        if (!type) throw LevelFormatError("\"type\" is missing");
        engine::Vec2 position = parsePosition(requireMember(listener, LevelFormat::POSITION_KEY));
        requireOnGrid(position, mapSize, "position");
        std::unique_ptr<BallListenerDrawable> object;
        try {
            object = BallListenerFactory::forName(type, position, direction, stringMembers(listener));
        } catch (const std::invalid_argument& unknown) {
            throw UnknownLevelObjectError(unknown.what(), type, index);
        }
        if (object->getId() == Ring::ID) ++ringNum;
        objects.push_back(std::move(object));
    });
    forEachObject(document, LevelFormat::ENTITIES_KEY, [&](const JsonValue& entity, rapidjson::SizeType) {
        Entity::Direction direction = parseEntityDirection(entity, LevelFormat::DIRECTION_KEY);
        float speed =
            findMember(entity, LevelFormat::SPEED_KEY) ? requireNumber(entity, LevelFormat::SPEED_KEY) : 1.0f;
        auto spider = std::make_unique<Spider>();
        engine::Vec2 position = parsePosition(requireMember(entity, LevelFormat::POSITION_KEY));
        engine::Vec2 first = parsePosition(requireMember(entity, LevelFormat::FIRST_KEY));
        engine::Vec2 second = parsePosition(requireMember(entity, LevelFormat::SECOND_KEY));
        requireOnGrid(position, mapSize, "position");
        spider->setup(position, first, second, direction, speed);
        objects.push_back(std::move(spider));
    });
    forEachObject(document, LevelFormat::AREAS_KEY, [&](const JsonValue& area, rapidjson::SizeType) {
        engine::Vec2 position = parsePosition(requireMember(area, LevelFormat::POSITION_KEY));
        float width = requireNumber(area, LevelFormat::WIDTH_KEY);
        float height = requireNumber(area, LevelFormat::HEIGHT_KEY);
        if (width < 0 || height < 0) throw LevelFormatError("the area's width or height is negative");
        requireOnGrid(position, mapSize, "position");
        requireOnGrid(position + engine::Vec2(width, height), mapSize, "far corner");
        // Read like an entity's heading for the file's sake; water has no heading.
        parseEntityDirection(area, LevelFormat::DIRECTION_KEY);
        const JsonValue* hermetic = findMember(area, LevelFormat::HERMETIC_KEY);
        auto water = std::make_unique<Water>();
        water->setup(engine::Rect(position.x, position.y, width, height), !hermetic || hermetic->IsTrue());
        objects.push_back(std::move(water));
    });

    LevelData* level = LevelData::create();
    level->setMapSize(mapSize);
    level->setBallType(ballType);
    level->setStartPosition(spawn);
    level->setRingNum(ringNum);
    level->setMap(std::move(cells));
    level->setBallListenerDrawables(std::move(objects));
    return level;
}

BallHandler::Size JSONLevelParser::parseSize(const rapidjson::Value& object, const char* name) {
    const char* text = optionalString(object, name);
    return text ? sizeForString(text) : BallHandler::SMALL;
}

BallHandler::Direction JSONLevelParser::parseListenerDirection(const rapidjson::Value& object, const char* name) {
    const char* text = optionalString(object, name);
    return text ? directionForString(text) : BallHandler::NONE;
}

Entity::Direction JSONLevelParser::parseEntityDirection(const rapidjson::Value& object, const char* name) {
    const char* text = optionalString(object, name);
    return text ? entityDirectionForString(text) : Entity::NONE;
}

engine::Vec2 JSONLevelParser::parsePosition(const rapidjson::Value& object) {
    if (!object.IsObject()) throw LevelFormatError("a position is not an object");
    return {requireNumber(object, LevelFormat::X_KEY), requireNumber(object, LevelFormat::Y_KEY)};
}

BallHandler::Size JSONLevelParser::sizeForString(std::string_view text) {
    return text == LevelFormat::BIG_VAL ? BallHandler::BIG : BallHandler::SMALL;
}

BallHandler::Direction JSONLevelParser::directionForString(std::string_view text) {
    if (text == LevelFormat::RIGHT_VAL) return BallHandler::RIGHT;
    if (text == LevelFormat::BOTTOM_VAL) return BallHandler::BOTTOM;
    if (text == LevelFormat::LEFT_VAL) return BallHandler::LEFT;
    return BallHandler::TOP;
}

Entity::Direction JSONLevelParser::entityDirectionForString(std::string_view text) {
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
