#include "tools/level-compiler/LevelJson.h"

#include <cmath>
#include <cstdint>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using LineWriter = rapidjson::Writer<rapidjson::StringBuffer>;
namespace Format = LevelFormat;

/// Whole numbers as integers, as an author writes them; the game reads either.
template <typename AnyWriter>
void number(AnyWriter& writer, double value) {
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
    rapidjson::StringBuffer text;
    LineWriter line(text);
    write(line);
    writer.RawValue(text.GetString(), text.GetSize(), type);
}

}  // namespace

engine::Result<std::string> levelJsonFor(const LevelSource& level) {
    rapidjson::StringBuffer text;
    Writer writer(text);
    writer.SetIndent(' ', 2);
    writer.StartObject();

    writer.Key(Format::SIZE_KEY);
    writer.StartObject();
    member(writer, Format::WIDTH_KEY, level.width);
    member(writer, Format::HEIGHT_KEY, level.height);
    writer.EndObject();

    writer.Key(Format::SPAWN_INFO_KEY);
    oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
        line.StartObject();
        point(line, Format::POSITION_KEY, level.spawnX, level.spawnY);
        member(line, Format::TYPE_KEY, std::string(level.bigBall ? Format::BIG_VAL : Format::SMALL_VAL));
        line.EndObject();
    });

    writer.Key(Format::LISTENERS_KEY);
    writer.StartArray();
    for (const LevelSource::Listener& listener : level.listeners) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            member(line, Format::TYPE_KEY, listener.type);
            point(line, Format::POSITION_KEY, listener.x, listener.y);
            if (!listener.direction.empty()) member(line, Format::DIRECTION_KEY, listener.direction);
            if (!listener.size.empty()) member(line, Format::OBJECT_SIZE_KEY, listener.size);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::ENTITIES_KEY);
    writer.StartArray();
    for (const LevelSource::Spider& spider : level.spiders) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            point(line, Format::POSITION_KEY, spider.x, spider.y);
            point(line, Format::FIRST_KEY, spider.firstX, spider.firstY);
            point(line, Format::SECOND_KEY, spider.secondX, spider.secondY);
            member(line, Format::DIRECTION_KEY, spider.direction);
            member(line, Format::SPEED_KEY, spider.speed);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::AREAS_KEY);
    writer.StartArray();
    for (const LevelSource::Water& water : level.waters) {
        oneLine(writer, rapidjson::kObjectType, [&](LineWriter& line) {
            line.StartObject();
            point(line, Format::POSITION_KEY, water.x, water.y);
            member(line, Format::WIDTH_KEY, water.width);
            member(line, Format::HEIGHT_KEY, water.height);
            line.Key(Format::HERMETIC_KEY);
            line.Bool(water.hermetic);
            line.EndObject();
        });
    }
    writer.EndArray();

    writer.Key(Format::BLOCKS_KEY);
    writer.StartArray();
    for (const std::vector<int>& row : level.blocks) {
        oneLine(writer, rapidjson::kArrayType, [&](LineWriter& line) {
            line.StartArray();
            for (int id : row) line.Int(id);
            line.EndArray();
        });
    }
    writer.EndArray();

    writer.EndObject();
    std::string json = std::string(text.GetString(), text.GetSize()) + "\n";
    // What the game would refuse is refused here, at build time.
    if (engine::Result<LevelData*> parsed = JSONLevelParser::fromData(json); !parsed) {
        return engine::fail("the game refuses the compiled level: " + parsed.error());
    }
    return json;
}

}  // namespace Tavrino
