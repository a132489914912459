/*
 * Builds empty levels and works out, for one block, bit masks describing its surroundings.
 * categorizeBlock takes the column and row from the block, reads nearby cells through getAt and
 * fills separate masks for open, bounce and half-block neighbours. The map and its size must be
 * set first, because every lookup depends on the width.
 */
#include "simulation/LevelData.h"

#include <cassert>
#include <cstdlib>

#include "simulation/TTU.h"

namespace Tavrino {

namespace {

constexpr int WALL_BLOCK = 1;
constexpr int BOUNCE_BLOCK = 21;

}  // namespace

LevelData* LevelData::create() {
    auto* level = new LevelData();
    level->autorelease();
    return level;
}

const BlockData& LevelData::getAt(int x, int y) const {
    // Row-major index: at width 30, cell (4, 2) is 4 + 2 × 30 = 64. The assert disappears under
    // NDEBUG, so callers must check the range themselves.
    std::size_t index = static_cast<std::size_t>(x + y * static_cast<int>(mapSize.width));
    assert(x >= 0 && y >= 0 && index < map.size());
    return map[index];
}

BlockData::Category LevelData::categorizeBlock(const BlockData& block) const {
    using CategoryId = BlockData::CategoryId;
    int x = static_cast<int>(block.getPosition().x);
    int y = static_cast<int>(block.getPosition().y);
    int width = static_cast<int>(mapSize.width);
    int height = static_cast<int>(mapSize.height);

    BlockData::Category category;
    if (x % 2 == 0) category.neighbours |= CategoryId::EVEN_COLUMN;
    if (y % 2 == 0) category.neighbours |= CategoryId::EVEN_ROW;

    // The eight adjacent cells and the four two steps away in a straight line.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (dx == 0 && dy == 0) continue;
            // (2, 1) and (2, 2) are dropped while (2, 0) stays, which leaves 12 cells.
            if ((std::abs(dx) == 2 && dy != 0) || (std::abs(dy) == 2 && dx != 0)) continue;
            int column = x + dx;
            int row = y + dy;
            // Cells beyond the level's edge count as wall; so does any cell a short grid lacks.
            if (column < 0 || column >= width || row < 0 || row >= height) continue;
            if (static_cast<std::size_t>(column + row * width) >= map.size()) continue;
            int id = getAt(column, row).getId();
            if (id == WALL_BLOCK) continue;
            std::uint32_t bit = CategoryId::getCategoryForBoundingBox(dx, dy);
            bool adjacent = std::abs(dx) <= 1 && std::abs(dy) <= 1;
            if (adjacent && id != 0) {
                if (id == BOUNCE_BLOCK) {
                    category.bounceNeighbours |= bit;
                } else if (int half = BlockData::BlockType::isHalfBlock(id); half != 0) {
                    // Three bits per direction: a bit value of 4 has logarithm 2, so half is
                    // shifted by 6.
                    category.halfNeighbours |= static_cast<std::uint32_t>(half) << (3 * TTU::intLog2(static_cast<int>(bit)));
                }
            }
            // Bounce and half blocks get here too, so they also count as open.
            category.neighbours |= bit;
        }
    }
    return category;
}

}  // namespace Tavrino
