/*
 * Checks the grid that splits a level's blocks into chunks of 16 × 12, each a node under the
 * level's content. A grid is first built for a map size, which makes its chunks; blocks are then
 * added one by one and land as sprites in the chunk that covers their cell; showInView finally
 * switches whole chunks on or off for a camera frame. Level files count rows from the top, while
 * chunks and sprite places count from the bottom, so the expected values turn y over.
 */
#include "presentation/ChunkGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/presentation/support/LevelText.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using testing::LevelStage;

TEST(ChunkGrid, BuildsOneChunkPerSixteenByTwelveBlocks) {
    struct Case {
        Size map;
        int columns, rows;
    };
    // The counts round up: 16 × 12 just fills one chunk, one block more each way opens a second
    // column and row, and 40 × 30 needs 3 × 3 because 40 / 16 = 2.5 and 30 / 12 = 2.5.
    const Case cases[] = {{{10, 5}, 1, 1}, {{16, 12}, 1, 1}, {{17, 13}, 2, 2}, {{40, 30}, 3, 3}, {{64, 36}, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map.width) + " x " + std::to_string(c.map.height));
        RefPtr<Node> content = Node::create();
        ChunkGrid grid;
        grid.build(c.map, content.get());
        EXPECT_EQ(grid.getChunkColumns(), c.columns);
        EXPECT_EQ(grid.getChunkRows(), c.rows);
        // Chunks exist from the build on, before a block is added, and the content has no other
        // children.
        ASSERT_EQ(content->getChildrenCount(), static_cast<std::size_t>(c.columns * c.rows));
        for (const Node* chunk : content->getChildren()) EXPECT_EQ(chunk->getLocalZOrder(), 2);
        // One past the last column or row, or a negative index, gives null instead of reaching
        // outside the grid.
        EXPECT_EQ(grid.getChunk(c.columns, 0), nullptr);
        EXPECT_EQ(grid.getChunk(0, c.rows), nullptr);
        EXPECT_EQ(grid.getChunk(-1, 0), nullptr);
        EXPECT_EQ(grid.getChunk(c.columns - 1, c.rows - 1)->getParent(), content.get());
    }
}

TEST(ChunkGrid, PlacesEachBlockAtItsCellInTheChunkThatCoversIt) {
    LevelStage stage(960, 540);
    // A hollow room of 20 × 14, just over one chunk each way, so its walls spread over 2 × 2
    // chunks.
    std::vector<std::string> rows(14, "#" + std::string(18, '.') + "#");
    rows.front() = rows.back() = std::string(20, '#');
    // A block with empty cells on all four sides, which therefore gets an outline piece on each.
    rows[2][17] = '#';
    RefPtr<LevelData> level = JSONLevelParser::fromData(testing::levelText(rows, Vec2(2, 12))).value();
    ASSERT_NE(level, nullptr);
    RefPtr<Node> content = Node::create();
    ChunkGrid grid;
    grid.build(level->getMapSize(), content.get());
    for (const BlockData& cell : level->getMap()) {
        // Id 0 marks an empty cell. The category comes from the level, since the grid is handed
        // only the one cell.
        if (cell.getId() != 0) grid.addBlock(cell, level->categorizeBlock(cell));
    }
    ASSERT_EQ(grid.getChunkColumns(), 2);
    ASSERT_EQ(grid.getChunkRows(), 2);

    // One tile a block; outline pieces lie over some of them, at the same places.
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (const Node* sprite : grid.getChunk(i, j)->getChildren()) {
                places.insert({sprite->getPosition().x, sprite->getPosition().y});
            }
    // The set folds the sprites of one cell into one place: 40 for floor and ceiling, 24 for the
    // two walls over 12 rows, and the lone block, 65 in all.
    EXPECT_EQ(places.size(), 20u * 2 + 12u * 2 + 1);

    struct Case {
        int x, y;  // level cell, row 0 at the top
        int column, row;
        std::vector<const char*> frames;  // the tile, then the outline over it
    };
    // Cell (17, 2) lies 13 - 2 = 11 above the bottom, in the last row of the lower chunks, and
    // past column 15, hence chunk (1, 0). Row 0 lies at 13 and so falls in the upper chunks.
    const Case cases[] = {
        {17, 2, 1, 0,
         {"even-brick-clear-default.png", "outline-top.png", "outline-right.png", "outline-bottom.png",
          "outline-left.png"}},
        {0, 0, 0, 1, {"even-topleft-corner.png", "outline-corner-bottomright.png"}},
        {5, 13, 0, 0, {"odd-brick-sand-default.png", "outline-top.png"}},
        {19, 13, 1, 0, {"odd-bottomright-sand-default-corner.png", "outline-corner-topleft.png"}},
        {10, 0, 0, 1, {"even-ceiling-default.png", "outline-bottom.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Sprites keep level coordinates inside their chunk: cell (17, 2) is looked for at (17.5,
        // 11.5), not at 1.5 from the chunk's edge. Halves are exact in a float, so comparing with
        // == works.
        const Vec2 centre(static_cast<float>(c.x) + 0.5f, static_cast<float>(13 - c.y) + 0.5f);
        std::vector<const Node*> found;
        for (const Node* sprite : grid.getChunk(c.column, c.row)->getChildren()) {
            if (sprite->getPosition() == centre) found.push_back(sprite);
        }
        // Must stop the test on a mismatch, as the loop below indexes the expected frames by the
        // sprites found.
        ASSERT_EQ(found.size(), c.frames.size());
        // The order counts: children are compared as they come, the tile first and its outline
        // pieces after it.
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(static_cast<const engine::Sprite*>(found[i])->getSpriteFrame(),
                      engine::SpriteFrameCache::getInstance().getSpriteFrameByName(c.frames[i]))
                << c.frames[i];
            EXPECT_NEAR(TTU::getRealSpriteSize(found[i]).width, 1, 1e-5f);
            EXPECT_NEAR(TTU::getRealSpriteSize(found[i]).height, 1, 1e-5f);
        }
    }
}

TEST(ChunkGrid, LeavesACellOutsideTheMapEmptyOnEverySide) {
    LevelStage stage(960, 540);
    std::vector<std::string> rows(4, std::string(6, '#'));
    RefPtr<LevelData> level = JSONLevelParser::fromData(testing::levelText(rows, Vec2(2, 2))).value();
    ASSERT_NE(level, nullptr);
    const BlockData inside = level->getMap().front();
    const BlockData::Category category = level->categorizeBlock(inside);
    struct Case {
        const char* name;
        Vec2 position;  // y up from the bottom
    };
    // The map is 6 × 4 in a single chunk, so a chunk index alone would not refuse every case: (1,
    // 4) lies within the chunk's 12 rows, and -1 / 16 is 0 in integer division. Only (16, 1) falls
    // in a column that does not exist.
    const Case cases[] = {
        {"left of the map", Vec2(-1, 1)},
        {"above the map", Vec2(1, 4)},
        {"right of the map", Vec2(16, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> content = Node::create();
        ChunkGrid grid;
        grid.build(level->getMapSize(), content.get());
        BlockData outside = inside;
        // Only the position differs from a block that does show, so nothing else can be the cause
        // of the empty chunk.
        outside.setPosition(c.position);
        grid.addBlock(outside, category);
        EXPECT_EQ(grid.getChunk(0, 0)->getChildrenCount(), 0u);
        // The same block inside the map does show, so the case above is not empty by accident.
        grid.addBlock(inside, category);
        EXPECT_GT(grid.getChunk(0, 0)->getChildrenCount(), 0u);
    }
}

TEST(ChunkGrid, ShowsOnlyTheChunksTheFrameOverlaps) {
    // A level of 4 × 3 chunks under views of 14.2 × 8 blocks.
    struct Case {
        engine::Rect frame;  // layer coordinates
        std::set<std::pair<int, int>> shown;
    };
    // The frame at x = 33 ends at 47.2, inside column 2 (32 to 48); moved to 29 it takes in column
    // 1 as well. The corner frame ends at 64 and 36, which would be column 4 and row 3, so the
    // range must stop at the last chunk. The last frame ends at -5.8 and -12, short of the level.
    const Case cases[] = {
        {{1, 1, 14.2f, 8}, {{0, 0}}},
        {{10, 8, 14.2f, 8}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {{33, 14, 14.2f, 8}, {{2, 1}}},
        {{29, 14, 14.2f, 8}, {{1, 1}, {2, 1}}},
        // A frame ending on a chunk's edge shows the chunk beyond it too.
        {{0, 0, 16, 12}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        // The top-right corner: the frame's edges lie on the level's.
        {{49.8f, 28, 14.2f, 8}, {{3, 2}}},
        {{-20, -20, 14.2f, 8}, {}},
    };
    // One grid serves all the cases in turn, so each call must also hide what the one before it
    // showed: the second case leaves four chunks visible and the third wants just one.
    RefPtr<Node> content = Node::create();
    ChunkGrid grid;
    grid.build(Size(64, 36), content.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.origin.x) + ", " + std::to_string(c.frame.origin.y));
        grid.showInView(c.frame);
        for (int i = 0; i < grid.getChunkColumns(); ++i)
            for (int j = 0; j < grid.getChunkRows(); ++j)
                EXPECT_EQ(grid.getChunk(i, j)->isVisible(), c.shown.count({i, j}) == 1) << i << ", " << j;
    }
}

}  // namespace
}  // namespace Tavrino
