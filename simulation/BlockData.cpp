#include "simulation/BlockData.h"

#include "simulation/TTU.h"

namespace Tavrino {

namespace {

constexpr int BOUNCE_BLOCK = 21;
constexpr int LAST_BOUNCE_HALF_BLOCK = 25;
/// Block ids repeat their shape every 20 ids: 2..5 and 22..25 are the same half blocks.
constexpr int SHAPE_PERIOD = 20;
constexpr int FIRST_HALF_SHAPE = 2;
constexpr int LAST_HALF_SHAPE = 5;

}  // namespace

bool BlockData::BlockType::isBounce(int id) { return id >= BOUNCE_BLOCK && id <= LAST_BOUNCE_HALF_BLOCK; }

int BlockData::BlockType::isHalfBlock(int id) {
    int shape = id % SHAPE_PERIOD;
    if (shape < FIRST_HALF_SHAPE || shape > LAST_HALF_SHAPE) return 0;
    return shape - 1;
}

int BlockData::BlockType::halfBlockAt(std::uint32_t halfNeighbours, std::uint32_t directionBit) {
    int shift = 3 * TTU::intLog2(static_cast<int>(directionBit));
    return static_cast<int>((halfNeighbours >> shift) & 7u);
}

bool BlockData::BlockType::anyHalfBlocksNextTo(std::uint32_t halfNeighbours) {
    // The 3-bit fields of TOP (bits 0-2), RIGHT (6-8), BOTTOM (12-14) and LEFT (18-20).
    constexpr std::uint32_t EDGE_FIELDS = 0x7u | 0x7u << 6 | 0x7u << 12 | 0x7u << 18;
    return (halfNeighbours & EDGE_FIELDS) != 0;
}

std::uint32_t BlockData::CategoryId::getCategoryForBoundingBox(int dx, int dy) {
    struct Offset {
        int dx;
        int dy;
        std::uint32_t bit;
    };
    // The last two rows are knight's moves that the classification never asks for; they
    // read as the diagonal neighbour on the same side.
    static constexpr Offset OFFSETS[] = {
        {0, -1, TOP},       {1, -1, TOP_RIGHT}, {1, 0, RIGHT},      {1, 1, BOTTOM_RIGHT},
        {0, 1, BOTTOM},     {-1, 1, BOTTOM_LEFT}, {-1, 0, LEFT},    {-1, -1, TOP_LEFT},
        {0, -2, TOP2},      {2, 0, RIGHT2},     {0, 2, BOTTOM2},    {-2, 0, LEFT2},
        {-2, -1, TOP_LEFT}, {-2, 1, BOTTOM_LEFT},
    };
    for (const Offset& offset : OFFSETS) {
        if (offset.dx == dx && offset.dy == dy) return offset.bit;
    }
    return 0;
}

}  // namespace Tavrino
