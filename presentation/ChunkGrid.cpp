/*
 * Sorts tile pictures into a table of container nodes, so that what is off screen is hidden a
 * whole container at a time. Control starts in build, which sizes the table and attaches it;
 * addBlock relies on the map height and table size left there and places nothing before that.
 * showInView then only switches visibility, leaving the tiles as they are. Because the table holds
 * its own references, addTo can put the same nodes, tiles included, into a content node again.
 */
#include "presentation/ChunkGrid.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "presentation/TileOutline.h"
#include "presentation/TileSelector.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/BuiltInIds.h"

namespace Tavrino {

using engine::Node;

void ChunkGrid::build(const engine::Size& mapSize, Node* content) {
    // The old chunks leave their parent first: dropping only the table's references below would
    // leave them in the scene for as long as the parent holds them.
    for (auto& column : chunks) {
        for (auto& chunk : column) chunk->removeFromParent();
    }
    mapHeight = static_cast<int>(mapSize.height);
    // Rounded up so that a partly filled last chunk still exists: a map 40 blocks wide gives 40 /
    // 16 = 2.5, so 3 columns.
    chunkColumns = static_cast<int>(std::ceil(mapSize.width / static_cast<float>(chunkWidth)));
    chunkRows = static_cast<int>(std::ceil(mapSize.height / static_cast<float>(chunkHeight)));
    chunks.assign(chunkColumns, std::vector<engine::RefPtr<Node>>(chunkRows));
    for (auto& column : chunks) {
        // assign left null references here, and the other loops use every entry unchecked, so each
        // one must get a node.
        for (auto& chunk : column) chunk = Node::create();
    }
    addTo(content);
}

engine::Node* ChunkGrid::getChunk(int column, int row) const {
    if (column < 0 || column >= chunkColumns || row < 0 || row >= chunkRows) return nullptr;
    return chunks[column][row].get();
}

void ChunkGrid::addBlock(const BlockData& block, BlockData::Category category) {
    const std::string image = TileSelector::getImageName(block.getId(), category);
    engine::SpriteFrame* frame = TileSelector::findFrame(image, category.neighbours);
    // Without a tile sheet there is nothing to show; a hole is better than a placeholder.
    if (!frame) return;
    const int x = static_cast<int>(block.getPosition().x);
    // Turns the row counted from the top into one counted from the bottom: on a map 24 high, y 0
    // becomes row 23 and y 23 becomes row 0.
    const int row = mapHeight - 1 - static_cast<int>(block.getPosition().y);
    // Division truncates towards zero: a cell just left of or above the map would land in
    // the first chunk.
    if (x < 0 || row < 0) return;
    // The far edges are checked by whole chunks: with 3 columns, x 47 still finds column 2, while
    // x 48 gives column 3 and so null.
    Node* chunk = getChunk(x / chunkWidth, row / chunkHeight);
    if (!chunk) return;
    auto place = [&](engine::SpriteFrame* picture) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(picture);
        if (engine::Texture* texture = picture->getTexture()) texture->setFilter(engine::TextureFilter::LINEAR);
        TTU::setSpriteSize(sprite, engine::Size(BuiltInIds::BLOCK_SIZE, BuiltInIds::BLOCK_SIZE));
        // The position is in level blocks, not relative to the chunk, because the chunk nodes are
        // not moved from their default place.
        sprite->setPosition(static_cast<float>(x) + BuiltInIds::BLOCK_HALF_SIZE,
                            static_cast<float>(row) + BuiltInIds::BLOCK_HALF_SIZE);
        chunk->addChild(sprite);
    };
    place(frame);
    // The outline goes over the picture, added after it so it is drawn in front.
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& piece : TileOutline::getFrameNames(block.getId(), category)) {
        // A piece whose frame is not in the cache is skipped; the tile and the other pieces stay.
        if (engine::SpriteFrame* outline = cache.getSpriteFrameByName(piece)) place(outline);
    }
}

void ChunkGrid::removeBlocks() {
    for (auto& column : chunks) {
        for (auto& chunk : column) chunk->removeAllChildren();
    }
}

void ChunkGrid::addTo(Node* content) {
    for (auto& column : chunks) {
        for (auto& chunk : column) content->addChild(chunk.get(), CHUNK_Z);
    }
}

void ChunkGrid::showInView(const engine::Rect& frame) {
    // Floor, not truncation: a view edge at -3 must give chunk -1, as truncating would give 0 and
    // count the first column as reached. Both ends are inclusive, so a view from 10 to 40 shows
    // columns 0 to 2.
    const int x0 = static_cast<int>(std::floor(frame.getMinX() / static_cast<float>(chunkWidth)));
    const int x1 = static_cast<int>(std::floor(frame.getMaxX() / static_cast<float>(chunkWidth)));
    const int y0 = static_cast<int>(std::floor(frame.getMinY() / static_cast<float>(chunkHeight)));
    const int y1 = static_cast<int>(std::floor(frame.getMaxY() / static_cast<float>(chunkHeight)));
    for (int i = 0; i < chunkColumns; ++i) {
        for (int j = 0; j < chunkRows; ++j) chunks[i][j]->setVisible(x0 <= i && i <= x1 && y0 <= j && j <= y1);
    }
}

}  // namespace Tavrino
