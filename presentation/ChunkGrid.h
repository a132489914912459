#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "simulation/BlockData.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The level's tiles, grouped in chunks of 16 × 12 blocks so that only the chunks near the view
/// are drawn. Chunks are plain nodes in the level content, in blocks with y up from the level's
/// bottom-left corner; each holds the tile pictures and outlines of the blocks it covers. The
/// grid holds its chunks itself, so they outlive a restart that empties the level content.
class ChunkGrid {
public:
    /// The chunks' z in the level content: in front of the ball at rest.
    static constexpr int CHUNK_Z = 2;

    /// Takes the chunks of an earlier level out of the scene and adds an empty grid covering
    /// `mapSize` (in blocks) to `content`.
    void build(const engine::Size& mapSize, engine::Node* content);
    /// Places the tile of `block` and its outline in the chunk that covers its cell. Without a
    /// picture for the tile, or outside the grid, the cell stays empty.
    void addBlock(const BlockData& block, BlockData::Category category);
    /// Takes every tile out of the chunks; the chunks stay.
    void removeBlocks();
    /// Adds every chunk to `content`, column by column from the bottom.
    void addTo(engine::Node* content);
    /// Shows exactly the chunks that `frame` (in blocks, layer coordinates) overlaps.
    void showInView(const engine::Rect& frame);

    int getChunkColumns() const { return chunkColumns; }
    int getChunkRows() const { return chunkRows; }
    /// The chunk of column `column` and row `row` (from the bottom), null outside the grid.
    engine::Node* getChunk(int column, int row) const;

private:
    /// Blocks per chunk across and up.
    static constexpr int chunkWidth = 16;
    static constexpr int chunkHeight = 12;
    int chunkColumns = 0;
    int chunkRows = 0;
    /// The map's height in whole blocks: rows count from the top in the level, from the bottom here.
    int mapHeight = 0;
    /// [column][row].
    std::vector<std::vector<engine::RefPtr<engine::Node>>> chunks;
};

}  // namespace Tavrino
