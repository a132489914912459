#pragma once

#include <cstddef>

#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "engine/core/Geometry.h"
#include "engine/core/Result.h"
#include "simulation/BallHandler.h"
#include "simulation/Entity.h"

namespace Tavrino {

class LevelData;

/// Reads a level file (JSON) into a `LevelData`: the block grid, the spawn, the ball's size
/// at spawn and every level object, listeners first, then entities (spiders), then areas
/// (water). Keeps nothing between files.
///
/// The format is written down in `LevelFormat`. A file the game cannot play is rejected whole:
/// every reader below fails with one line naming the fault, and an object name the factory does
/// not know fails with the factory's own words beside the object's place and type
/// (`listeners[3], type "cannon": name - there is no listener with such name`). Rows may be
/// shorter than the width and there may be fewer rows than the height; the missing cells are
/// empty.
class JSONLevelParser {
public:
    /// The level in the asset file at `path` (a pack's folder, "/", the level's file name and
    /// ".json"); an autoreleased object. Rejections name the path.
    static engine::Result<LevelData*> fromFile(const std::string& path);
    /// The level in the text; an autoreleased object the caller retains. A text over
    /// `LevelFormat::MAX_FILE_SIZE` is refused before it is parsed.
    static engine::Result<LevelData*> fromData(std::string_view text);

    /// The member `name` of `object` as a ball size: SMALL when absent, else `sizeForString`;
    /// fails when it is not text.
    static engine::Result<BallHandler::Size> parseSize(const rapidjson::Value& object, const char* name);
    /// As a listener's direction: NONE when absent, else `directionForString`.
    static engine::Result<BallHandler::Direction> parseListenerDirection(const rapidjson::Value& object,
                                                                         const char* name);
    /// As an entity's heading: NONE (standing still) when absent, else `entityDirectionForString`.
    static engine::Result<Entity::Direction> parseEntityDirection(const rapidjson::Value& object, const char* name);
    /// An object's numbers "x" and "y", each finite and within the level format's bounds.
    static engine::Result<engine::Vec2> parsePosition(const rapidjson::Value& object);

    /// BIG for "big", SMALL for any other text.
    static BallHandler::Size sizeForString(std::string_view text);
    /// "top", "right", "bottom", "left"; any other text is TOP.
    static BallHandler::Direction directionForString(std::string_view text);
    /// "top", "top-right", ... "top-left"; any other text is TOP.
    static Entity::Direction entityDirectionForString(std::string_view text);
};

}  // namespace Tavrino
