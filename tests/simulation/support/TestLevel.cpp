/*
 * Turns rows of symbols into level data: each character becomes a cell with a block id and its
 * column and row as position, then the map size and cells go into a new level. Bad input throws
 * before the level gets either.
 */
#include "tests/simulation/support/TestLevel.h"

#include <stdexcept>

namespace Tavrino::test {

namespace {

int blockIdFor(char symbol) {
    switch (symbol) {
        case '.': return 0;
        case '#': return 1;
        case 'o': return 21;
        case 'a': return 2;
        case 'b': return 3;
        case 'c': return 4;
        case 'd': return 5;
        case 'A': return 22;
        case 'B': return 23;
        case 'C': return 24;
        case 'D': return 25;
        case 'x': return 20;
        default: throw std::invalid_argument(std::string("unknown block symbol ") + symbol);
    }
}

}  // namespace

engine::RefPtr<LevelData> levelFromRows(const std::vector<std::string>& rows) {
    engine::RefPtr<LevelData> level = LevelData::create();
    // No rows give a 0 by 0 map; otherwise the first row sets the width the others must match.
    std::size_t width = rows.empty() ? 0 : rows.front().size();
    std::vector<BlockData> cells;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) throw std::invalid_argument("rows of a test level differ in length");
        for (std::size_t x = 0; x < width; ++x) {
            BlockData cell(blockIdFor(rows[y][x]));
            // Positions count cells, so the third symbol of the second row sits at (2, 1).
            cell.setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            cells.push_back(cell);
        }
    }
    level->setMapSize(engine::Size(static_cast<float>(width), static_cast<float>(rows.size())));
    level->setMap(std::move(cells));
    return level;
}

}  // namespace Tavrino::test
