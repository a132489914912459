#pragma once

#include <cstddef>

#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/Entity.h"

namespace Tavrino {

class LevelData;

/// Reads a level file (JSON) into a `LevelData`: the block grid, the spawn, the ball's size
/// at spawn and every level object, listeners first, then entities (spiders), then areas
/// (water). Keeps nothing between files.
///
/// A file the game cannot play is rejected whole: every reader below throws
/// `LevelFormatError` (an std::invalid_argument) naming the fault, and an object name the
/// factory does not know throws the factory's own std::invalid_argument. Rows may be shorter
/// than the width and there may be fewer rows than the height; the missing cells are empty.
class JSONLevelParser {
public:
    static constexpr const char* SIZE_KEY = "size";
    static constexpr const char* WIDTH_KEY = "width";
    static constexpr const char* HEIGHT_KEY = "height";
    static constexpr const char* SPAWN_INFO_KEY = "spawnInfo";
    static constexpr const char* POSITION_KEY = "position";
    static constexpr const char* X_KEY = "x";
    static constexpr const char* Y_KEY = "y";
    static constexpr const char* TYPE_KEY = "type";
    static constexpr const char* BLOCKS_KEY = "blocks";
    static constexpr const char* LISTENERS_KEY = "listeners";
    static constexpr const char* ENTITIES_KEY = "entities";
    static constexpr const char* AREAS_KEY = "areas";
    static constexpr const char* DIRECTION_KEY = "direction";
    static constexpr const char* SPEED_KEY = "speed";
    static constexpr const char* FIRST_KEY = "first";
    static constexpr const char* SECOND_KEY = "second";
    static constexpr const char* HERMETIC_KEY = "hermetic";
    static constexpr const char* BIG_VAL = "big";
    static constexpr const char* SMALL_VAL = "small";
    static constexpr const char* TOP_VAL = "top";
    static constexpr const char* TOP_RIGHT_VAL = "top-right";
    static constexpr const char* RIGHT_VAL = "right";
    static constexpr const char* BOTTOM_RIGHT_VAL = "bottom-right";
    static constexpr const char* BOTTOM_VAL = "bottom";
    static constexpr const char* BOTTOM_LEFT_VAL = "bottom-left";
    static constexpr const char* LEFT_VAL = "left";
    static constexpr const char* TOP_LEFT_VAL = "top-left";

    /// Bounds of a grid: a side of 1 to MAX_SIDE cells, at most MAX_CELLS cells in all.
    static constexpr int MAX_SIDE = 10000;
    static constexpr long long MAX_CELLS = 1000000;
    /// Deepest nesting of arrays and objects accepted. A level needs 4 (an object's position
    /// inside the listener list inside the file); the rest is room for editors' notes.
    static constexpr int MAX_NESTING_DEPTH = 8;
    /// Largest magnitude of the spawn and of an object's coordinate, size or speed: far
    /// beyond any grid, well inside what the physics can handle.
    static constexpr double MAX_COORDINATE = 1000000;
    /// Most objects a level may hold (listeners, entities and areas together): more than ten
    /// times the fullest level of the base pack, and few enough that even all of them piled on
    /// one cell (every pair in contact) cost the physics a fraction of a second, not seconds
    /// and gigabytes.
    static constexpr std::size_t MAX_OBJECTS = 2000;

    /// The level in the asset file at `path` (a pack's folder, "/", the level's file name and
    /// ".json"); an autoreleased object. Rejections name the path.
    static LevelData* fromFile(const std::string& path);
    /// The level in the text; an autoreleased object the caller retains.
    static LevelData* fromData(std::string_view text);

    /// The member `name` of `object` as a ball size: SMALL when absent, else `sizeForString`.
    static BallHandler::Size parseSize(const rapidjson::Value& object, const char* name);
    /// As a listener's direction: NONE when absent, else `directionForString`.
    static BallHandler::Direction parseListenerDirection(const rapidjson::Value& object, const char* name);
    /// As an entity's heading: NONE (standing still) when absent, else `entityDirectionForString`.
    static Entity::Direction parseEntityDirection(const rapidjson::Value& object, const char* name);
    /// An object's numbers "x" and "y".
    static engine::Vec2 parsePosition(const rapidjson::Value& object);

    /// BIG for "big", SMALL for any other text.
    static BallHandler::Size sizeForString(std::string_view text);
    /// "top", "right", "bottom", "left"; any other text is TOP.
    static BallHandler::Direction directionForString(std::string_view text);
    /// "top", "top-right", ... "top-left"; any other text is TOP.
    static Entity::Direction entityDirectionForString(std::string_view text);
};

}  // namespace Tavrino
