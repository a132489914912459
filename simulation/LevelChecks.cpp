/*
 * Goes through the JSON text of a level and gathers its faults in a list instead of stopping at
 * the first one. `LevelChecks::of` makes the list and lends it to a `Checker`, whose `run` parses
 * the text, settles width and height and then calls one check after another. The order matters:
 * the block check fills the cell grid that the wedge, spawn, listener and spider checks read. Text
 * that does not parse or a size out of bounds ends the run early, before a grid is made. A level
 * with no faults goes on to the game's own parser, whose refusal becomes a fault too.
 */
#include "simulation/LevelChecks.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Result.h"
#include "simulation/BoundedJson.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "simulation/WedgeShapes.h"

namespace Tavrino {

namespace {

using LevelFormat::Footprint;

/// The member `key` of `object` when it is a number.
std::optional<double> number(const rapidjson::Value& object, const char* key) {
    // RapidJSON asserts when a member is looked up in a value that is not an object, so that test
    // comes first; a list or a text where an object belongs reads as no number.
    if (!object.IsObject() || !object.HasMember(key) || !object[key].IsNumber()) return std::nullopt;
    return object[key].GetDouble();
}

// A place as the file gives it, fractions included; `cell` makes whole cells of it for grid
// lookups and fault messages.
struct Point {
    double x, y;
};

/// The cell a coordinate of the file falls in, truncated toward zero. A file may
/// write any number; one beyond the largest map is held one cell past it, so that it still names
/// a cell outside the map and never overflows an int.
int cell(double coordinate) {
    constexpr double far = LevelFormat::MAX_SIDE + 1;
    // The clamp comes before the cast, since casting a double that no int can hold is undefined.
    // Truncation turns 7.9 into 7 but also -0.5 into 0, a column inside the map, so `checkSpawn`
    // tests the raw numbers and `checkPlace` takes the floor first.
    return static_cast<int>(std::clamp(std::trunc(coordinate), -far, far));
}

/// The member `key` of `object` when it is a point of two numbers "x" and "y".
std::optional<Point> position(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject() || !object.HasMember(key)) return std::nullopt;
    std::optional<double> x = number(object[key], "x");
    std::optional<double> y = number(object[key], "y");
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

// An absent member and one that is not text both read as empty. Unlike `number`, this does not
// test that `object` is an object; the caller must.
std::string text(const rapidjson::Value& object, const char* key) {
    if (!object.HasMember(key) || !object[key].IsString()) return "";
    return object[key].GetString();
}

// Holds the map being checked and appends to a fault list it does not own, which must outlive it.
// `run` sets the size and the grid before the checks that read them.
class Checker {
public:
    explicit Checker(std::vector<LevelFault>& faults) : messages(faults) {}

    using Kind = LevelFault::Kind;
    // A fault of the level as a whole, without a cell; `count` carries a number from the message,
    // such as how many exits were found.
    void fault(const std::string& message, Kind kind = Kind::OTHER, int count = 0) {
        messages.push_back({false, 0, 0, message, kind, "", count});
    }
    // A fault at a cell. The cell may lie outside the map, so test it before using it as an index.
    void fault(int x, int y, const std::string& message, Kind kind = Kind::OTHER, const std::string& subject = "") {
        messages.push_back({true, x, y, message, kind, subject, 0});
    }

    void run(std::string_view json) {
        // Comparing with the starting size, not with zero, keeps the last step right for a list
        // that already holds faults.
        const std::size_t faultsBefore = messages.size();
        rapidjson::Document document;
        if (engine::Result<> parsed = BoundedJson::parse(json, document, LevelFormat::MAX_NESTING_DEPTH); !parsed) {
            return fault(parsed.error());
        }
        // A text such as [] parses well but has no members to look up, so it must stop here.
        if (!document.IsObject()) return fault("not a JSON object");
        // A missing size reads as 0 × 0, which no level has.
        const bool sized = document.HasMember("size");
        const double w = sized ? number(document["size"], "width").value_or(0) : 0;
        const double h = sized ? number(document["size"], "height").value_or(0) : 0;
        // Both are still doubles: 0.5 is refused here, while 12.5 passes and is cut to 12 below.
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
        // After a fault found above, the parser would often report the same thing again, so it is
        // asked only when the list has not grown.
        if (messages.size() == faultsBefore) checkAsTheGameReadsIt(json);
    }

private:
    // The game's own parser has the last word: a level it would refuse fails here too, even
    // for a fault the checks above do not know.
    void checkAsTheGameReadsIt(std::string_view json) {
        if (engine::Result<LevelData*> level = JSONLevelParser::fromData(json); !level) {
            fault(fmt::format("the game refuses it: {}", level.error()));
        }
    }

    // Fills the grid while checking it. Surplus rows and cells are reported and their ids checked,
    // but they are not stored. Without a grid in the file the map stays empty and the later checks
    // still run.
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
            // The fault names the first cell past the edge: column 20 when the width is 20.
            if (static_cast<int>(row.Size()) > width) fault(width, y, fmt::format("row has {} blocks, the width is {}", row.Size(), width));
            for (int x = 0; x < static_cast<int>(row.Size()); ++x) {
                // Whatever is not an int, such as 1.5 or a text, stands as -1.
                int id = row[x].IsInt() ? row[x].GetInt() : -1;
                if (!LevelFormat::isBlockId(id)) fault(x, y, "unknown block id");
                // Without the bounds test a surplus cell would land in the next row: with width
                // 20, x 20 of row 0 has index 20, which is x 0 of row 1. Any id but 0 counts as
                // solid later, an unknown one too.
                if (x < width && y < height) cells[y * width + x] = id;
            }
        }
    }

    // Reads the stored grid, so it must come after `checkBlocks`.
    void checkWedges() {
        for (const WedgeCell& wedge : findWedges(cells, width, height)) {
            const char* way = wedge.towardsRight ? "right" : "left";
            fault(wedge.x, wedge.y, fmt::format("a ball rolling {} wedges here: {}", way, wedge.shape), Kind::WEDGE, way);
        }
    }

    // The far edges are excluded: with width 20, x 19.9 is inside and 20 is not.
    bool inside(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Testing `inside` first keeps the index in range; a cell outside the map is not solid.
    bool solid(int x, int y) const { return inside(x, y) && cells[y * width + x] != 0; }

    // Objects may stand in cells that are empty; one whose area reaches into a block or out of
    // the map would be buried or unreachable.
    void checkPlace(const std::string& what, const Footprint& area) {
        // The floor makes -0.5 column -1, outside the map, where `cell` alone would give 0.
        int x0 = cell(std::floor(area.x)), y0 = cell(std::floor(area.y));
        // The last cell is the one the far edge still reaches into: x 3 with width 2 gives ceil(5)
        // - 1 = 4, columns 3 to 4, while x 3.5 gives ceil(5.5) - 1 = 5, columns 3 to 5.
        int x1 = cell(std::ceil(area.x + area.width) - 1), y1 = cell(std::ceil(area.y + area.height) - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // The first bad cell ends the search, so an object gets one fault here however
                // much of it is misplaced.
                if (!inside(x, y)) return fault(x, y, what + " outside the map", Kind::OUTSIDE, what);
                if (solid(x, y)) return fault(x, y, what + " inside a solid block", Kind::INSIDE_BLOCK, what);
            }
        }
    }

    void checkSpawn(const rapidjson::Document& document) {
        std::optional<Point> spawn =
            document.HasMember("spawnInfo") ? position(document["spawnInfo"], "position") : std::nullopt;
        if (!spawn) return fault("no spawn position");
        const auto [x, y] = *spawn;
        // Once this test has passed, the cells below are certain to lie in the grid.
        if (!inside(x, y)) return fault(cell(x), cell(y), "spawn outside the map", Kind::SPAWN_OUTSIDE);
        if (solid(cell(x), cell(y))) fault(cell(x), cell(y), "spawn on a block, not an empty cell", Kind::SPAWN_ON_BLOCK);
    }

    // Counts rings and exits on the way. A listener without a position or of an unknown kind is
    // not counted, so a level whose sole exit lacks a position is also reported as having 0 exits.
    void checkListeners(const rapidjson::Document& document) {
        int rings = 0, exits = 0;
        if (document.HasMember("listeners") && document["listeners"].IsArray()) {
            const auto& listeners = document["listeners"].GetArray();
            for (rapidjson::SizeType index = 0; index < listeners.Size(); ++index) {
                const auto& listener = listeners[index];
                // An entry that is not an object gets an empty type and then fails the position
                // test, so the later `text` calls see objects only.
                std::string type = listener.IsObject() ? text(listener, "type") : "";
                std::optional<Point> at = position(listener, "position");
                if (!at) {
                    fault(fmt::format("{} without a position", type.empty() ? "listener" : type));
                    continue;
                }
                const auto [x, y] = *at;
                if (!LevelFormat::isListenerKind(type)) {
                    // Beside the game's own words for it, which a player's report would quote.
                    fault(cell(x), cell(y), fmt::format("listeners[{}]: unknown object type \"{}\" ({})", index, type,
                                                      "name - there is no listener with such name"));
                    continue;
                }
                std::string direction = text(listener, "direction");
                if (LevelFormat::needsDirection(type) && !LevelFormat::isListenerDirection(direction)) {
                    fault(cell(x), cell(y), type + " without one of the directions top, right, bottom, left");
                }
                rings += type == LevelFormat::RING;
                exits += type == LevelFormat::EXIT;
                checkPlace(type, LevelFormat::footprintOf(type, direction, text(listener, "size"), x, y));
            }
        }
        if (rings == 0) fault("no ring: the exit would never open", Kind::NO_RING);
        if (exits != 1) fault(fmt::format("{} exits, a level has exactly one", exits), Kind::EXIT_COUNT, exits);
    }

    // The area tested reaches two cells on from the far corner's coordinate: corners at x 4 and 7
    // give a width of 3 + 2 = 5, columns 4 to 8.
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
            // The two corners may come in either order, hence min and max; a spider right on the
            // edge passes.
            if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) || y > std::max(y1, y2)) {
                fault(cell(x), cell(y), "spider outside its walking rectangle", Kind::SPIDER_OFF_PATH);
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
            // Water may touch the edge: in a map 20 wide, x 15 with width 5 ends at 20 and passes,
            // while width 5.5 does not. Blocks are not looked at, so water may overlap them.
            if (x < 0 || y < 0 || x + w > width || y + h > height || w <= 0 || h <= 0) {
                fault(cell(x), cell(y), fmt::format("water {} × {} reaches outside the map", w, h), Kind::WATER_OUTSIDE);
            }
        }
    }

    std::vector<LevelFault>& messages;
    int width = 0;
    int height = 0;
    // Block ids row by row, cell (x, y) at y * width + x; 0 is empty.
    std::vector<int> cells;
};

}  // namespace

std::vector<LevelFault> LevelChecks::of(std::string_view levelJson) {
    std::vector<LevelFault> faults;
    Checker(faults).run(levelJson);
    return faults;
}

}  // namespace Tavrino
