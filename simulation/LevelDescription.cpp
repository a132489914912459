/*
 * Turns a level description into the JSON text of a level file and back. `fromJson` goes on only
 * when the game's parser accepts the text, then parses it again and copies the plain values;
 * `toJson` writes the text and has the same parser judge it before returning it. So neither gives
 * out a level that the parser refuses, and both pass on its words as the error. The two must stay
 * in step: a member written by one has to be read by the other, or it is lost when a file is
 * loaded and saved.
 */
#include "simulation/LevelDescription.h"

#include <cmath>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "simulation/BoundedJson.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using LineWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using JsonValue = rapidjson::Value;
namespace Format = LevelFormat;

/// Whole numbers as integers, as an author writes them; the game reads either.
template <typename AnyWriter>
void number(AnyWriter& writer, double value) {
    // 2.0 goes out as 2 and 2.5 stays 2.5; `Double` would write the first as 2.0.
    if (value == std::floor(value)) {
        writer.Int64(static_cast<std::int64_t>(value));
    } else {
        writer.Double(value);
    }
}

template <typename AnyWriter>
void member(AnyWriter& writer, const char* key, double value) {
    writer.Key(key);
    number(writer, value);
}

// The length is passed along, so a null character inside the text does not cut it short.
template <typename AnyWriter>
void member(AnyWriter& writer, const char* key, const std::string& text) {
    writer.Key(key);
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void point(LineWriter& writer, const char* key, double x, double y) {
    writer.Key(key);
    writer.StartObject();
    member(writer, Format::X_KEY, x);
    member(writer, Format::Y_KEY, y);
    writer.EndObject();
}

/// One value on one line, without spaces (a row of blocks, an object), so that the file stays
/// readable: the grid reads like the grid.
template <typename Write>
void oneLine(Writer& writer, rapidjson::Type type, Write write) {
    // The value is built in a buffer of its own with the plain writer, since the pretty one would
    // spread it over several lines.
    rapidjson::StringBuffer text;
    LineWriter line(text);
    write(line);
    // `RawValue` copies the text unchecked, so `write` must have produced exactly one complete
    // value, of the kind that `type` says.
    writer.RawValue(text.GetString(), text.GetSize(), type);
}

/// The members the game has already checked, read for their values; absent ones read as the
/// game reads them.
double numberOf(const JsonValue& object, const char* key, double absent = 0) {
    // `FindMember` needs an object, so callers pass the document, a result of `objectOf`, or a
    // list entry from a file the game's parser has accepted.
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetDouble() : absent;
}

// An absent member reads as empty, which `toJson` takes as the sign to leave a direction or a size
// out.
std::string textOf(const JsonValue& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

// A missing member gives an empty object, so lookups can be chained without tests: with no spawn
// info, its position is empty too and x reads as 0. The object is static because the caller gets a
// reference, which would dangle if it were a local.
const JsonValue& objectOf(const JsonValue& object, const char* key) {
    static const JsonValue none(rapidjson::kObjectType);
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsObject() ? found->value : none;
}

template <typename Read>
void forEach(const JsonValue& document, const char* key, Read read) {
    auto found = document.FindMember(key);
    // A missing list counts as an empty one.
    if (found == document.MemberEnd() || !found->value.IsArray()) return;
    for (const JsonValue& object : found->value.GetArray()) read(object);
}

}  // namespace

// A map with 0 in every cell. Neither side may be negative, as the cast would turn -1 into a huge
// count; widening before the multiplication keeps the product from overflowing an int.
LevelDescription LevelDescription::empty(int width, int height) {
    LevelDescription level;
    level.width = width;
    level.height = height;
    level.blocks.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return level;
}

// Builds the whole file in memory. The pretty writer lays out the outer object and its lists,
// while `oneLine` sets the single entries; every start call needs its matching end call for the
// text to be valid JSON.
engine::Result<std::string> LevelDescription::toJson() const {
    rapidjson::StringBuffer text;
    Writer writer(text);
    writer.SetIndent(' ', 2);
    writer.StartObject();

    writer.Key(Format::SIZE_KEY);
    writer.StartObject();
    member(writer, Format::WIDTH_KEY, width);
    member(writer, Format::HEIGHT_KEY, height);
    writer.EndObject();

    writer.Key(Format::SPAWN_INFO_KEY);
    oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
        line.StartObject();
        point(line, Format::POSITION_KEY, spawnX, spawnY);
        member(line, Format::TYPE_KEY, std::string(bigBall ? Format::BIG_VAL : Format::SMALL_VAL));
        line.EndObject();
    });

    writer.Key(Format::LISTENERS_KEY);
    writer.StartArray();
    for (const Listener& listener : listeners) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            member(line, Format::TYPE_KEY, listener.kind);
            point(line, Format::POSITION_KEY, listener.x, listener.y);
            // An empty direction must be left out, not written as empty text: the game reads an
            // absent one as NONE, but text it does not know as TOP.
            if (!listener.direction.empty()) member(line, Format::DIRECTION_KEY, listener.direction);
            // Here leaving it out changes nothing for the game, which reads both an absent and an
            // unknown size as SMALL.
            if (!listener.size.empty()) member(line, Format::OBJECT_SIZE_KEY, listener.size);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::ENTITIES_KEY);
    writer.StartArray();
    for (const Spider& spider : spiders) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            point(line, Format::POSITION_KEY, spider.x, spider.y);
            point(line, Format::FIRST_KEY, spider.firstX, spider.firstY);
            point(line, Format::SECOND_KEY, spider.secondX, spider.secondY);
            // As with listeners, an absent heading means standing still, while empty text would
            // read as TOP.
            if (!spider.heading.empty()) member(line, Format::DIRECTION_KEY, spider.heading);
            member(line, Format::SPEED_KEY, spider.speed);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::AREAS_KEY);
    writer.StartArray();
    for (const Water& water : waters) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            point(line, Format::POSITION_KEY, water.x, water.y);
            member(line, Format::WIDTH_KEY, water.width);
            member(line, Format::HEIGHT_KEY, water.height);
            line.Key(Format::HERMETIC_KEY);
            // Written in either case, because `fromJson` takes an absent member as true; leaving
            // out a false would turn it round on the next load.
            line.Bool(water.hermetic);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::BLOCKS_KEY);
    writer.StartArray();
    // Rows are written in full width, so a file that was read with short rows is saved with the
    // missing cells spelled out.
    for (int y = 0; y < height; ++y) {
        oneLine(writer, rapidjson::kArrayType, [&](LineWriter& line) {
            line.StartArray();
            for (int x = 0; x < width; ++x) line.Int(blockAt(x, y));
            line.EndArray();
        });
    }
    writer.EndArray();

    writer.EndObject();
    // The newline is added before the check, so the text that is judged is exactly the text
    // returned.
    std::string json = std::string(text.GetString(), text.GetSize()) + "\n";
    // Judging the finished text and not the fields also catches a file that has grown over
    // `LevelFormat::MAX_FILE_SIZE`. The parsed level is autoreleased and not retained, as only
    // success or failure counts here.
    if (engine::Result<LevelData*> parsed = JSONLevelParser::fromData(json); !parsed) {
        return engine::fail(parsed.error());
    }
    return json;
}

engine::Result<LevelDescription> LevelDescription::fromJson(std::string_view json) {
    // The game's parser says what may be read; what it takes, this reads for the values alone.
    if (engine::Result<LevelData*> parsed = JSONLevelParser::fromData(json); !parsed) {
        return engine::fail(parsed.error());
    }
    rapidjson::Document document;
    // The first parse gave a `LevelData` with objects made for play; the plain values come from
    // this second one, held to the same depth limit as in `LevelChecks`.
    if (engine::Result<> parsed = BoundedJson::parse(json, document, Format::MAX_NESTING_DEPTH); !parsed) {
        return engine::fail(parsed.error());
    }
    const JsonValue& size = objectOf(document, Format::SIZE_KEY);
    // Starts with an empty grid, so cells that the file leaves out stay 0.
    LevelDescription level = empty(static_cast<int>(numberOf(size, Format::WIDTH_KEY)),
                                   static_cast<int>(numberOf(size, Format::HEIGHT_KEY)));
    const JsonValue& spawnInfo = objectOf(document, Format::SPAWN_INFO_KEY);
    const JsonValue& spawn = objectOf(spawnInfo, Format::POSITION_KEY);
    level.spawnX = static_cast<int>(numberOf(spawn, Format::X_KEY));
    level.spawnY = static_cast<int>(numberOf(spawn, Format::Y_KEY));
    // Any other text, or none, means a small ball, in line with `JSONLevelParser::sizeForString`.
    level.bigBall = textOf(spawnInfo, Format::TYPE_KEY) == Format::BIG_VAL;

    // Indexing a missing member, or calling `Size` or `GetInt` on a value of the wrong type, would
    // assert. No tests stand here because the game's parser has accepted the grid; keep that call
    // first.
    const JsonValue& rows = document[Format::BLOCKS_KEY];
    for (rapidjson::SizeType y = 0; y < rows.Size(); ++y) {
        for (rapidjson::SizeType x = 0; x < rows[y].Size(); ++x) {
            level.setBlock(static_cast<int>(x), static_cast<int>(y), rows[y][x].GetInt());
        }
    }
    forEach(document, Format::LISTENERS_KEY, [&](const JsonValue& object) {
        const JsonValue& at = objectOf(object, Format::POSITION_KEY);
        // The braces fill the fields by position. Direction and size are both text, so swapping
        // them would still compile.
        level.listeners.push_back({textOf(object, Format::TYPE_KEY), numberOf(at, Format::X_KEY),
                                   numberOf(at, Format::Y_KEY), textOf(object, Format::DIRECTION_KEY),
                                   textOf(object, Format::OBJECT_SIZE_KEY)});
    });
    forEach(document, Format::ENTITIES_KEY, [&](const JsonValue& object) {
        const JsonValue& at = objectOf(object, Format::POSITION_KEY);
        const JsonValue& first = objectOf(object, Format::FIRST_KEY);
        const JsonValue& second = objectOf(object, Format::SECOND_KEY);
        // An absent speed reads as 1, the other numbers as 0; six of them in a row make the order
        // easy to get wrong.
        level.spiders.push_back({numberOf(at, Format::X_KEY), numberOf(at, Format::Y_KEY),
                                 numberOf(first, Format::X_KEY), numberOf(first, Format::Y_KEY),
                                 numberOf(second, Format::X_KEY), numberOf(second, Format::Y_KEY),
                                 textOf(object, Format::DIRECTION_KEY), numberOf(object, Format::SPEED_KEY, 1)});
    });
    forEach(document, Format::AREAS_KEY, [&](const JsonValue& object) {
        const JsonValue& at = objectOf(object, Format::POSITION_KEY);
        auto hermetic = object.FindMember(Format::HERMETIC_KEY);
        // Water is hermetic when the member is absent or true; any other value makes it not
        // hermetic.
        level.waters.push_back({numberOf(at, Format::X_KEY), numberOf(at, Format::Y_KEY),
                                numberOf(object, Format::WIDTH_KEY), numberOf(object, Format::HEIGHT_KEY),
                                hermetic == object.MemberEnd() || hermetic->value.IsTrue()});
    });
    return level;
}

}  // namespace Tavrino
