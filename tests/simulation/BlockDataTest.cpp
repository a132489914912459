/*
 * Pins down the numbers behind block ids, direction bits and the packed word of neighbouring half
 * blocks. An id tells whether a block bounces and which half it is, an offset from a cell maps to
 * one direction bit, and that bit in turn picks a field out of the packed word. The tables hold
 * values at and just beyond the edges of each range, so a shifted bound shows up as a failed row.
 */
#include "simulation/BlockData.h"

#include <gtest/gtest.h>

namespace Tavrino {
namespace {

using BlockType = BlockData::BlockType;
using CategoryId = BlockData::CategoryId;

TEST(BlockType, TellsBounceAndHalfBlocksByTheirIds) {
    struct Case {
        int id;
        bool bounce;
        int half;
    };
    // Orientation 1..4 follows the remainder of the id by 20, less one: 22 and 42 both leave 2 and
    // give 1, while 21 leaves 1 and gives 0. The row for -18 matters because a remainder wrapped
    // to positive would be 2 and turn a negative id into a half block.
    const Case cases[] = {
        {0, false, 0},  {1, false, 0},  {2, false, 1},  {3, false, 2},   {4, false, 3},
        {5, false, 4},  {6, false, 0},  {19, false, 0}, {20, false, 0},  {21, true, 0},
        {22, true, 1},  {23, true, 2},  {24, true, 3},  {25, true, 4},   {26, false, 0},
        {40, false, 0}, {42, false, 1}, {-1, false, 0}, {-18, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BlockType::isBounce(c.id), c.bounce);
        EXPECT_EQ(BlockType::isHalfBlock(c.id), c.half);
    }
}

TEST(CategoryId, GivesTheDirectionBitOfEveryVisitedOffset) {
    struct Case {
        int dx;
        int dy;
        std::uint32_t bit;
    };
    // Two cells straight away have bits of their own. Two cells to the left and one up or down
    // count as the diagonal, but the same offsets to the right give 0, so the table is not
    // symmetric.
    const Case cases[] = {
        {0, -1, CategoryId::TOP},     {1, -1, CategoryId::TOP_RIGHT},   {1, 0, CategoryId::RIGHT},
        {1, 1, CategoryId::BOTTOM_RIGHT}, {0, 1, CategoryId::BOTTOM},   {-1, 1, CategoryId::BOTTOM_LEFT},
        {-1, 0, CategoryId::LEFT},    {-1, -1, CategoryId::TOP_LEFT},   {0, -2, CategoryId::TOP2},
        {2, 0, CategoryId::RIGHT2},   {0, 2, CategoryId::BOTTOM2},      {-2, 0, CategoryId::LEFT2},
        {-2, -1, CategoryId::TOP_LEFT}, {-2, 1, CategoryId::BOTTOM_LEFT}, {0, 0, 0},
        {2, 1, 0},                    {2, -1, 0},                       {2, 2, 0},
        {-2, -2, 0},                  {0, 3, 0},                        {1, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.dx << ", " << c.dy << ")");
        EXPECT_EQ(CategoryId::getCategoryForBoundingBox(c.dx, c.dy), c.bit);
    }
}

TEST(BlockType, ReadsTheHalfBlockOfEachAdjacentDirection) {
    // Orientations 1..4 spread over the eight fields, one per direction.
    std::uint32_t halves = 2u << 0 | 3u << 3 | 1u << 6 | 4u << 9 | 3u << 12 | 2u << 15 | 4u << 18 | 1u << 21;
    struct Case {
        std::uint32_t direction;
        int half;
    };
    const Case cases[] = {
        {CategoryId::TOP, 2},    {CategoryId::TOP_RIGHT, 3},   {CategoryId::RIGHT, 1},
        {CategoryId::BOTTOM_RIGHT, 4}, {CategoryId::BOTTOM, 3}, {CategoryId::BOTTOM_LEFT, 2},
        {CategoryId::LEFT, 4},   {CategoryId::TOP_LEFT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(BlockType::halfBlockAt(halves, c.direction), c.half);
    }
}

TEST(BlockType, FindsHalfBlocksNextToACellOnlyOnItsFourSides) {
    struct Case {
        std::uint32_t halves;
        bool expected;
    };
    // The last row fills the diagonal fields with 7, all three bits, so a mask that strayed by
    // even one bit into a diagonal would return true.
    const Case cases[] = {
        {0, false},
        {1u << 0, true},    // top
        {4u << 6, true},    // right
        {2u << 12, true},   // bottom
        {4u << 18, true},   // left
        {7u << 3 | 7u << 9 | 7u << 15 | 7u << 21, false},  // the four diagonals only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halves);
        EXPECT_EQ(BlockType::anyHalfBlocksNextTo(c.halves), c.expected);
    }
}

TEST(BlockData, StartsEmptyAtTheOriginAndKeepsItsId) {
    BlockData empty;
    EXPECT_EQ(empty.getId(), 0);
    EXPECT_EQ(empty.getPosition(), engine::Vec2(0, 0));
    BlockData bounce(21);
    bounce.setPosition(engine::Vec2(3, 7));
    EXPECT_EQ(bounce.getId(), 21);
    EXPECT_EQ(bounce.getPosition(), engine::Vec2(3, 7));
}

}  // namespace
}  // namespace Tavrino
