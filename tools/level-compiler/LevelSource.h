#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// A level as its author writes it: a grid of characters, one per cell, with a legend, and
/// object lines for what a single character cannot say.
///
///     # the first steps
///     ball small
///     legend % 21          (extra or changed legend entries: character, block id)
///     grid
///     ##########
///     #@..o..E.#
///     #......  #
///     ##########
///     end
///     ring 4 1 top
///     spike 6 2 top big
///     spider 2 1  1 1 7 1  right 1.5   (start, first corner, second corner, direction, speed)
///     water 1 2 3 1 open               (top-left, width, height; "open" is not hermetic)
///     route 8 1                        (a cell the replay finder steers through; not compiled)
///
/// Grid characters of blocks: '.' and ' ' empty, '#' wall, 'B' bounce block, '/' and '\' half
/// blocks filled at the bottom right and bottom left (floor slopes), 'F' and '7' filled at the
/// top left and top right (ceiling slopes), '{' '}' 'f' 'y' the bounce half blocks (bottom
/// right, bottom left, top left, top right). Object characters, each placed on an empty cell,
/// their cell being the object's top-left corner: '@' spawn, 'o' bubble, 'c' checkpoint,
/// 'E' exit, 'R' and 'Q' small and big standing rings, 'r' and 'q' small and big lying rings,
/// '^' 'v' '>' '<' small spikes pointing up, down, right and left, 'I' inflater standing on
/// the floor, 'D' deflater, 'L' levitation, 'Z' speed, 'H' helium, '~' water (each joined
/// patch of water must be a rectangle).
struct LevelSource {
    struct Listener {
        std::string type;
        double x = 0;
        double y = 0;
        std::string direction;  ///< empty: none
        std::string size;       ///< empty: none
    };
    struct Spider {
        double x = 0, y = 0;
        double firstX = 0, firstY = 0, secondX = 0, secondY = 0;
        std::string direction;
        double speed = 1;
    };
    struct Water {
        double x = 0, y = 0, width = 0, height = 0;
        bool hermetic = true;
    };

    int width = 0;
    int height = 0;
    std::vector<std::vector<int>> blocks;  ///< rows from the top, ids from the left
    int spawnX = -1;
    int spawnY = -1;
    bool bigBall = false;
    std::vector<Listener> listeners;
    std::vector<Spider> spiders;
    std::vector<Water> waters;

    /// The level in `text`; fails naming the line (and the cell) at fault.
    static engine::Result<LevelSource> fromText(const std::string& text);
};

}  // namespace Tavrino
