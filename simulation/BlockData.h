#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace Tavrino {

/// One cell of a level's block grid: its block id and its place (column, row) in the grid.
class BlockData {
public:
    /// Questions about block ids.
    class BlockType {
    public:
        /// Bounce blocks: the full one (21) and the bounce half blocks (22 to 25).
        static bool isBounce(int id);
        /// The orientation (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left) of a half
        /// block, 0 for every other id. Ids without a meaning (20, 40, negatives) are no half
        /// blocks, so they behave like plain solid blocks.
        static int isHalfBlock(int id);
        /// The half-block orientation stored in `Category::halfNeighbours` for one adjacent
        /// direction bit of `CategoryId`.
        static int halfBlockAt(std::uint32_t halfNeighbours, std::uint32_t directionBit);
        /// True when a half block lies above, right of, below or left of the cell.
        static bool anyHalfBlocksNextTo(std::uint32_t halfNeighbours);
    };

    /// Direction bits of the cells around a cell, by offset in level coordinates (the row
    /// above is dy = -1), and the parity bits of the cell itself.
    class CategoryId {
    public:
        static constexpr std::uint32_t TOP = 0x1;
        static constexpr std::uint32_t TOP_RIGHT = 0x2;
        static constexpr std::uint32_t RIGHT = 0x4;
        static constexpr std::uint32_t BOTTOM_RIGHT = 0x8;
        static constexpr std::uint32_t BOTTOM = 0x10;
        static constexpr std::uint32_t BOTTOM_LEFT = 0x20;
        static constexpr std::uint32_t LEFT = 0x40;
        static constexpr std::uint32_t TOP_LEFT = 0x80;
        static constexpr std::uint32_t TOP2 = 0x100;
        static constexpr std::uint32_t RIGHT2 = 0x200;
        static constexpr std::uint32_t BOTTOM2 = 0x400;
        static constexpr std::uint32_t LEFT2 = 0x800;
        static constexpr std::uint32_t EVEN_ROW = 0x1000;
        static constexpr std::uint32_t EVEN_COLUMN = 0x2000;

        /// The direction bit of the offset (dx, dy); 0 for offsets without one, (0, 0)
        /// included.
        static std::uint32_t getCategoryForBoundingBox(int dx, int dy);
    };

    /// What surrounds a cell, as the physics and the tile drawing need it.
    struct Category {
        /// Direction bits of the visited cells inside the level that hold no wall block,
        /// plus the cell's own EVEN_ROW and EVEN_COLUMN.
        std::uint32_t neighbours = 0;
        /// Direction bits of the adjacent cells that hold a full bounce block.
        std::uint32_t bounceNeighbours = 0;
        /// For each adjacent direction bit b, a 3-bit field at bit 3 × intLog2(b) holding the
        /// half-block orientation of that neighbour.
        std::uint32_t halfNeighbours = 0;
    };

    BlockData() = default;
    explicit BlockData(int blockId) : id(blockId) {}

    int getId() const { return id; }
    /// Column and row of the cell (whole numbers).
    engine::Vec2 getPosition() const { return position; }
    void setPosition(engine::Vec2 value) { position = value; }

private:
    std::int32_t id = 0;
    engine::Vec2 position;
};

}  // namespace Tavrino
