#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/NestingLimit.h"

namespace Tavrino {

/// The level file's format, written down once: its keys and words, the kinds of object it
/// places, the cells each one takes and the limits the game accepts. The game's parser, the
/// level compiler and linter, the benchmarks and the level hash all read it from here.
///
///     {"size": {"width": int, "height": int},
///      "spawnInfo": {"position": {"x": int, "y": int}, "type": "small" | "big"},
///      "blocks": [[block id, ...], ...],                       rows from the top
///      "listeners": [{"type": KIND, "position": POINT, "direction": DIRECTION, "size": SIZE}, ...],
///      "entities": [{"position": POINT, "first": POINT, "second": POINT,
///                    "direction": HEADING, "speed": number}, ...],   spiders
///      "areas": [{"position": POINT, "width": number, "height": number, "hermetic": bool}, ...]}
///
/// with POINT {"x": number, "y": number} in cells from the level's top-left corner, y down.
namespace LevelFormat {

inline constexpr const char* SIZE_KEY = "size";
inline constexpr const char* WIDTH_KEY = "width";
inline constexpr const char* HEIGHT_KEY = "height";
inline constexpr const char* SPAWN_INFO_KEY = "spawnInfo";
inline constexpr const char* POSITION_KEY = "position";
inline constexpr const char* X_KEY = "x";
inline constexpr const char* Y_KEY = "y";
inline constexpr const char* TYPE_KEY = "type";
inline constexpr const char* BLOCKS_KEY = "blocks";
inline constexpr const char* LISTENERS_KEY = "listeners";
inline constexpr const char* ENTITIES_KEY = "entities";
inline constexpr const char* AREAS_KEY = "areas";
inline constexpr const char* DIRECTION_KEY = "direction";
inline constexpr const char* OBJECT_SIZE_KEY = "size";
inline constexpr const char* SPEED_KEY = "speed";
inline constexpr const char* FIRST_KEY = "first";
inline constexpr const char* SECOND_KEY = "second";
inline constexpr const char* HERMETIC_KEY = "hermetic";

/// Sizes of the ball at spawn and of rings and spikes.
inline constexpr const char* BIG_VAL = "big";
inline constexpr const char* SMALL_VAL = "small";

/// Directions: the four a listener faces, and the eight a spider heads.
inline constexpr const char* TOP_VAL = "top";
inline constexpr const char* TOP_RIGHT_VAL = "top-right";
inline constexpr const char* RIGHT_VAL = "right";
inline constexpr const char* BOTTOM_RIGHT_VAL = "bottom-right";
inline constexpr const char* BOTTOM_VAL = "bottom";
inline constexpr const char* BOTTOM_LEFT_VAL = "bottom-left";
inline constexpr const char* LEFT_VAL = "left";
inline constexpr const char* TOP_LEFT_VAL = "top-left";
inline constexpr std::array<const char*, 4> LISTENER_DIRECTIONS = {TOP_VAL, RIGHT_VAL, BOTTOM_VAL, LEFT_VAL};
inline constexpr std::array<const char*, 8> ENTITY_DIRECTIONS = {
    TOP_VAL, TOP_RIGHT_VAL, RIGHT_VAL, BOTTOM_RIGHT_VAL, BOTTOM_VAL, BOTTOM_LEFT_VAL, LEFT_VAL, TOP_LEFT_VAL};

/// The kinds of listener ("type"); case matters.
inline constexpr const char* SPIKE = "spike";
inline constexpr const char* RING = "ring";
inline constexpr const char* INFLATER = "inflater";
inline constexpr const char* DEFLATER = "deflater";
inline constexpr const char* LEVITATION = "levitation";
inline constexpr const char* SPEED = "speed";
inline constexpr const char* HELIUM = "helium";
inline constexpr const char* CHECKPOINT = "checkpoint";
inline constexpr const char* BUBBLE = "life";
inline constexpr const char* EXIT = "leavesite";
inline constexpr std::array<const char*, 10> LISTENER_KINDS = {SPIKE, RING,       INFLATER, DEFLATER, LEVITATION,
                                                               SPEED, HELIUM,     CHECKPOINT, BUBBLE, EXIT};

/// Bounds of a grid: a side of 1 to MAX_SIDE cells, at most MAX_CELLS cells in all.
inline constexpr int MAX_SIDE = 10000;
inline constexpr long long MAX_CELLS = 1000000;
/// Largest level file, in bytes: a grid of MAX_CELLS cells as the level compiler writes it
/// takes about 2 MiB, so this leaves room for a hand-spaced one. Bounding the text bounds the
/// parsed document too (some 16 bytes a number), so a level no grid could hold is refused
/// before it costs a hundred megabytes; readers refuse a larger file unread.
inline constexpr std::uint64_t MAX_FILE_SIZE = 4u << 20;
/// Deepest nesting of arrays and objects accepted. A level needs 4 (an object's position
/// inside the listener list inside the file); the rest is room for editors' notes.
inline constexpr int MAX_NESTING_DEPTH = 8;
static_assert(MAX_NESTING_DEPTH <= engine::MAX_NESTING_DEPTH, "no format nests deeper than the game's ceiling");
/// Largest magnitude of the spawn and of an object's coordinate, size or speed: far beyond
/// any grid, well inside what the physics can handle.
inline constexpr double MAX_COORDINATE = 1000000;
/// Most objects a level may hold (listeners, entities and areas together): more than ten
/// times the fullest level of the base pack, and few enough that even all of them piled on
/// one cell (every pair in contact) cost the physics a fraction of a second, not seconds and
/// gigabytes.
inline constexpr std::size_t MAX_OBJECTS = 2000;

/// The ids of the block table: empty, wall, the four half blocks, bounce and the four bounce
/// half blocks.
bool isBlockId(int id);
bool isListenerKind(std::string_view kind);
bool isListenerDirection(std::string_view direction);
bool isEntityDirection(std::string_view direction);
/// Kinds whose drawing and effect need one of the four directions.
bool needsDirection(std::string_view kind);
/// A coordinate, size or speed the game takes: finite and within MAX_COORDINATE.
bool isCoordinate(double value);

/// The cells a listener takes up, in level cells.
struct Footprint {
    double x, y, width, height;
};
/// From the listener's reference cell: rings and the exit fill 2 × 2, a big spike reaches
/// into the next cell its way, everything else fills its cell.
Footprint footprintOf(std::string_view kind, std::string_view direction, std::string_view size, double x, double y);

}  // namespace LevelFormat

}  // namespace Tavrino
