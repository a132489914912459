#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// A level as plain values, the way the level file says it (`LevelFormat`): the grid of block
/// ids, the spawn and the ball's size there, and every object with its words as the file writes
/// them. The level compiler and the editor make one and write it with `toJson`; the editor reads
/// a saved level back with `fromJson`. Positions are in cells from the top-left corner, y down.
struct LevelDescription {
    struct Listener {
        std::string kind;  ///< one of LevelFormat::LISTENER_KINDS
        double x = 0;
        double y = 0;
        std::string direction;  ///< empty: none
        std::string size;       ///< empty: none
        bool operator==(const Listener&) const = default;
    };
    /// A spider walking the rectangle between its two corners.
    struct Spider {
        double x = 0, y = 0;
        double firstX = 0, firstY = 0, secondX = 0, secondY = 0;
        std::string heading;  ///< one of LevelFormat::ENTITY_DIRECTIONS; empty: standing still
        double speed = 1;     ///< cells a second
        bool operator==(const Spider&) const = default;
    };
    struct Water {
        double x = 0, y = 0, width = 0, height = 0;
        bool hermetic = true;
        bool operator==(const Water&) const = default;
    };

    int width = 0;
    int height = 0;
    /// Row by row from the top: cell (x, y) is at x + y × width.
    std::vector<int> blocks;
    int spawnX = 0;
    int spawnY = 0;
    bool bigBall = false;
    std::vector<Listener> listeners;
    std::vector<Spider> spiders;
    std::vector<Water> waters;

    /// An empty level of that size (blocks all 0), the spawn in its top-left cell.
    static LevelDescription empty(int width, int height);

    int blockAt(int x, int y) const { return blocks[static_cast<std::size_t>(x + y * width)]; }
    void setBlock(int x, int y, int id) { blocks[static_cast<std::size_t>(x + y * width)] = id; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    /// The level file of this level, one row of blocks and one object a line so that it still
    /// reads like its grid. Fails with the game's own parser's line when it would refuse the level:
    /// no level the game cannot play is ever written.
    engine::Result<std::string> toJson() const;
    /// The level in a level file; fails, as the game's parser does, on a file the game refuses.
    static engine::Result<LevelDescription> fromJson(std::string_view json);

    bool operator==(const LevelDescription&) const = default;
};

}  // namespace Tavrino
