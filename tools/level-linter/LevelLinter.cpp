#include "tools/level-linter/LevelLinter.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/Result.h"
#include "engine/platform/FileUtils.h"
#include "progress/JSONPackInfoParser.h"
#include "simulation/BoundedJson.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "tools/level-linter/WedgeShapes.h"

namespace Tavrino {

namespace {

using LevelFormat::Footprint;

/// The member `key` of `object` when it is a number.
std::optional<double> number(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject() || !object.HasMember(key) || !object[key].IsNumber()) return std::nullopt;
    return object[key].GetDouble();
}

struct Point {
    double x, y;
};

/// The member `key` of `object` when it is a point of two numbers "x" and "y".
std::optional<Point> position(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject() || !object.HasMember(key)) return std::nullopt;
    std::optional<double> x = number(object[key], "x");
    std::optional<double> y = number(object[key], "y");
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::string text(const rapidjson::Value& object, const char* key) {
    if (!object.HasMember(key) || !object[key].IsString()) return "";
    return object[key].GetString();
}

class Checker {
public:
    Checker(const std::string& levelName, std::vector<std::string>& messages) : name(levelName), messages(messages) {}

    void fault(const std::string& message) { messages.push_back(fmt::format("level {}: {}", name, message)); }
    void fault(int x, int y, const std::string& message) {
        messages.push_back(fmt::format("level {}: cell ({}, {}): {}", name, x, y, message));
    }

    void run(const std::string& json) {
        const std::size_t faultsBefore = messages.size();
        rapidjson::Document document;
        if (engine::Result<> parsed = BoundedJson::parse(json, document, LevelFormat::MAX_NESTING_DEPTH); !parsed) {
            return fault(parsed.error());
        }
        if (!document.IsObject()) return fault("not a JSON object");
        // A missing size reads as 0 × 0, which no level has.
        const bool sized = document.HasMember("size");
        const double w = sized ? number(document["size"], "width").value_or(0) : 0;
        const double h = sized ? number(document["size"], "height").value_or(0) : 0;
        if (w < 1 || h < 1) return fault("no \"size\" with a positive width and height");
        // Checked before the grid is made: a size no level may have would cost gigabytes.
        if (w > LevelFormat::MAX_SIDE || h > LevelFormat::MAX_SIDE || w * h > LevelFormat::MAX_CELLS) {
            return fault(fmt::format("the size {} × {} is more than a level may have ({} cells a side, {} in all)", w, h,
                                     LevelFormat::MAX_SIDE, LevelFormat::MAX_CELLS));
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        cells.assign(width * height, 0);
        checkBlocks(document);
        checkWedges();
        checkSpawn(document);
        checkListeners(document);
        checkSpiders(document);
        checkWater(document);
        if (messages.size() == faultsBefore) checkAsTheGameReadsIt(json);
    }

private:
    // The game's own parser has the last word: a level it would refuse fails here too, even
    // for a fault the checks above do not know.
    void checkAsTheGameReadsIt(const std::string& json) {
        if (engine::Result<LevelData*> level = JSONLevelParser::fromData(json); !level) {
            fault(fmt::format("the game refuses it: {}", level.error()));
        }
    }

    void checkBlocks(const rapidjson::Document& document) {
        if (!document.HasMember("blocks") || !document["blocks"].IsArray()) return fault("no \"blocks\" grid");
        const auto& rows = document["blocks"].GetArray();
        if (static_cast<int>(rows.Size()) > height) fault(fmt::format("{} rows of blocks, the height is {}", rows.Size(), height));
        for (int y = 0; y < static_cast<int>(rows.Size()); ++y) {
            if (!rows[y].IsArray()) {
                fault(0, y, "row is not an array");
                continue;
            }
            const auto& row = rows[y].GetArray();
            if (static_cast<int>(row.Size()) > width) fault(width, y, fmt::format("row has {} blocks, the width is {}", row.Size(), width));
            for (int x = 0; x < static_cast<int>(row.Size()); ++x) {
                int id = row[x].IsInt() ? row[x].GetInt() : -1;
                if (!LevelFormat::isBlockId(id)) fault(x, y, "unknown block id");
                if (x < width && y < height) cells[y * width + x] = id;
            }
        }
    }

    void checkWedges() {
        for (const WedgeCell& wedge : findWedges(cells, width, height)) {
            const char* way = wedge.towardsRight ? "right" : "left";
            fault(wedge.x, wedge.y, fmt::format("a ball rolling {} wedges here: {}", way, wedge.shape));
        }
    }

    bool inside(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool solid(int x, int y) const { return inside(x, y) && cells[y * width + x] != 0; }

    // Objects may stand in cells that are empty; one whose area reaches into a block or out of
    // the map would be buried or unreachable.
    void checkPlace(const std::string& what, const Footprint& area) {
        int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
        int x1 = static_cast<int>(std::ceil(area.x + area.width)) - 1, y1 = static_cast<int>(std::ceil(area.y + area.height)) - 1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!inside(x, y)) return fault(x, y, what + " outside the map");
                if (solid(x, y)) return fault(x, y, what + " inside a solid block");
            }
        }
    }

    void checkSpawn(const rapidjson::Document& document) {
        std::optional<Point> spawn =
            document.HasMember("spawnInfo") ? position(document["spawnInfo"], "position") : std::nullopt;
        if (!spawn) return fault("no spawn position");
        const auto [x, y] = *spawn;
        if (!inside(x, y)) return fault(int(x), int(y), "spawn outside the map");
        if (solid(int(x), int(y))) fault(int(x), int(y), "spawn on a block, not an empty cell");
    }

    void checkListeners(const rapidjson::Document& document) {
        int rings = 0, exits = 0;
        if (document.HasMember("listeners") && document["listeners"].IsArray()) {
            const auto& listeners = document["listeners"].GetArray();
            for (rapidjson::SizeType index = 0; index < listeners.Size(); ++index) {
                const auto& listener = listeners[index];
                std::string type = listener.IsObject() ? text(listener, "type") : "";
                std::optional<Point> at = position(listener, "position");
                if (!at) {
                    fault(fmt::format("{} without a position", type.empty() ? "listener" : type));
                    continue;
                }
                const auto [x, y] = *at;
                if (!LevelFormat::isListenerKind(type)) {
                    // Beside the game's own words for it, which a player's report would quote.
                    fault(int(x), int(y), fmt::format("listeners[{}]: unknown object type \"{}\" ({})", index, type,
                                                      "name - there is no listener with such name"));
                    continue;
                }
                std::string direction = text(listener, "direction");
                if (LevelFormat::needsDirection(type) && !LevelFormat::isListenerDirection(direction)) {
                    fault(int(x), int(y), type + " without one of the directions top, right, bottom, left");
                }
                rings += type == LevelFormat::RING;
                exits += type == LevelFormat::EXIT;
                checkPlace(type, LevelFormat::footprintOf(type, direction, text(listener, "size"), x, y));
            }
        }
        if (rings == 0) fault("no ring: the exit would never open");
        if (exits != 1) fault(fmt::format("{} exits, a level has exactly one", exits));
    }

    void checkSpiders(const rapidjson::Document& document) {
        if (!document.HasMember("entities") || !document["entities"].IsArray()) return;
        for (const auto& spider : document["entities"].GetArray()) {
            std::optional<Point> at = position(spider, "position");
            std::optional<Point> first = position(spider, "first");
            std::optional<Point> second = position(spider, "second");
            if (!at || !first || !second) {
                fault("spider without position, first and second");
                continue;
            }
            const auto [x, y] = *at;
            const auto [x1, y1] = *first;
            const auto [x2, y2] = *second;
            if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) || y > std::max(y1, y2)) {
                fault(int(x), int(y), "spider outside its walking rectangle");
            }
            // The whole walk stays in the map and out of the blocks.
            checkPlace("spider", {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 2, std::abs(y2 - y1) + 2});
        }
    }

    void checkWater(const rapidjson::Document& document) {
        if (!document.HasMember("areas") || !document["areas"].IsArray()) return;
        for (const auto& area : document["areas"].GetArray()) {
            std::optional<Point> at = position(area, "position");
            std::optional<double> areaWidth = number(area, "width");
            std::optional<double> areaHeight = number(area, "height");
            if (!at || !areaWidth || !areaHeight) {
                fault("water without position, width and height");
                continue;
            }
            const auto [x, y] = *at;
            const double w = *areaWidth, h = *areaHeight;
            if (x < 0 || y < 0 || x + w > width || y + h > height || w <= 0 || h <= 0) {
                fault(int(x), int(y), fmt::format("water {} × {} reaches outside the map", w, h));
            }
        }
    }

    std::string name;
    std::vector<std::string>& messages;
    int width = 0;
    int height = 0;
    std::vector<int> cells;
};

engine::Result<std::string> fileText(const std::string& path, std::uint64_t maxSize = engine::FileUtils::MAX_FILE_SIZE) {
    // The game's bounded reader: regular files only, so a FIFO or a device never holds the lint,
    // and a file larger than its kind may be is refused unread.
    return engine::FileUtils::getInstance().readUserFile(path, maxSize);
}

}  // namespace

std::vector<std::string> lintLevel(const std::string& levelName, const std::string& levelJson) {
    std::vector<std::string> messages;
    Checker(levelName, messages).run(levelJson);
    return messages;
}

std::vector<std::string> lintPack(const std::string& packFolder) {
    std::vector<std::string> messages;
    engine::Result<std::string> spec = fileText(packFolder + "/packspec.json", JSONPackInfoParser::MAX_FILE_SIZE);
    if (!spec) return {spec.error()};
    rapidjson::Document document;
    if (engine::Result<> parsed = BoundedJson::parse(*spec, document); !parsed) {
        return {packFolder + "/packspec.json: " + parsed.error()};
    }
    if (!document.IsObject()) return {packFolder + "/packspec.json: not a JSON object"};
    for (const char* key : {"internalName", "author", "copyright", "levelFormat"}) {
        if (!document.HasMember(key) || !document[key].IsString()) messages.push_back(fmt::format("packspec.json: no \"{}\"", key));
    }
    if (!document.HasMember("levels") || !document["levels"].IsArray() || document["levels"].Empty()) {
        messages.push_back("packspec.json: no \"levels\"");
        return messages;
    }
    // Refused before any level file is read, as the game refuses the pack.
    if (const rapidjson::SizeType count = document["levels"].Size(); count > JSONPackInfoParser::MAX_LEVELS) {
        messages.push_back(
            fmt::format("packspec.json has {} levels, more than {}", count, JSONPackInfoParser::MAX_LEVELS));
        return messages;
    }
    std::map<int, std::vector<int>> opens;
    std::map<int, std::string> files;
    std::vector<int> opened;
    int lastId = -1, lastSpecial = 0;
    for (const auto& level : document["levels"].GetArray()) {
        if (!level.IsObject() || !level.HasMember("id") || !level["id"].IsInt() || text(level, "name").empty()) {
            messages.push_back("packspec.json: a level without an integer \"id\" and a \"name\"");
            continue;
        }
        int id = level["id"].GetInt();
        std::string label = fmt::format("{} ({})", id, text(level, "name"));
        if (files.count(id)) messages.push_back(fmt::format("level {}: id used twice", label));
        std::string file = level.HasMember("filename") ? text(level, "filename") : text(level, "name");
        files[id] = file;
        if (level.HasMember("openedByDefault") && level["openedByDefault"].IsTrue()) opened.push_back(id);
        if (level.HasMember("opens") && level["opens"].IsArray()) {
            for (const auto& next : level["opens"].GetArray()) {
                if (!next.IsInt()) {
                    messages.push_back(fmt::format("level {}: \"opens\" holds a value that is no id", label));
                    continue;
                }
                if (next.GetInt() == id) messages.push_back(fmt::format("level {}: opens itself", label));
                opens[id].push_back(next.GetInt());
            }
        }
        if (id > lastId) {
            lastId = id;
            lastSpecial = level.HasMember("special") && level["special"].IsInt() ? level["special"].GetInt() : 0;
        }
        const std::string levelPath = packFolder + "/" + file + ".json";
        engine::Result<std::string> levelJson = fileText(levelPath, LevelFormat::MAX_FILE_SIZE);
        if (!levelJson) {
            // The reader's line names the path; the fault follows it.
            std::string_view fault = levelJson.error();
            if (fault.starts_with(levelPath + ": ")) fault.remove_prefix(levelPath.size() + 2);
            messages.push_back(fmt::format("level {}: {}.json cannot be read: {}", label, file, fault));
            continue;
        }
        for (std::string& message : lintLevel(fmt::format("{} ({})", id, file), *levelJson)) {
            messages.push_back(std::move(message));
        }
    }
    for (const auto& [id, nexts] : opens) {
        for (int next : nexts) {
            if (!files.count(next)) messages.push_back(fmt::format("level {}: opens level {}, which the pack does not have", id, next));
        }
    }
    std::set<int> reached(opened.begin(), opened.end());
    std::vector<int> pending = opened;
    while (!pending.empty()) {
        int id = pending.back();
        pending.pop_back();
        for (int next : opens[id]) {
            if (files.count(next) && reached.insert(next).second) pending.push_back(next);
        }
    }
    for (const auto& [id, file] : files) {
        if (!reached.count(id)) messages.push_back(fmt::format("level {} ({}): no level opened by default leads to it", id, file));
    }
    if (lastSpecial != 2) messages.push_back(fmt::format("level {}: the last level has \"special\" {}, not 2", lastId, lastSpecial));
    return messages;
}

}  // namespace Tavrino
