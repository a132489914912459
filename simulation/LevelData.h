#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "simulation/BallHandler.h"
#include "simulation/BallListenerCastableToNode.h"
#include "simulation/BlockData.h"

namespace Tavrino {

class LevelInfo;

/// One loaded level: its block grid, the spawn, the ball's starting size, the ring count and
/// every level object. Shared by the parser, the game and the level layer through reference
/// counting; it owns the grid and the objects.
class LevelData : public engine::Ref {
public:
    /// A new, empty, autoreleased level.
    static LevelData* create();

    /// The cell at column x, row y; both must lie inside the map.
    const BlockData& getAt(int x, int y) const;
    /// What surrounds the block's cell: open cells, bounce blocks and half blocks nearby.
    BlockData::Category categorizeBlock(const BlockData& block) const;

    /// The spawn cell (column, row).
    engine::Vec2 getStartPosition() const { return startPosition; }
    void setStartPosition(engine::Vec2 value) { startPosition = value; }
    /// Width and height in cells.
    engine::Size getMapSize() const { return mapSize; }
    void setMapSize(engine::Size value) { mapSize = value; }
    BallHandler::Size getBallType() const { return ballType; }
    void setBallType(BallHandler::Size value) { ballType = value; }
    unsigned getRingNum() const { return ringNum; }
    void setRingNum(unsigned value) { ringNum = value; }
    /// The level's catalogue entry; not owned, null until the pack that loaded the level sets it.
    LevelInfo* getLevelInfo() const { return levelInfo; }
    void setLevelInfo(LevelInfo* value) { levelInfo = value; }
    /// The level file's content hash (`LevelHash`), as its replays name it; 0 for a level not
    /// read from a file.
    std::uint64_t getContentHash() const { return contentHash; }
    void setContentHash(std::uint64_t value) { contentHash = value; }

    /// Every cell, row by row from the top: cell (x, y) is at x + y × width.
    std::span<const BlockData> getMap() const { return map; }
    /// Takes the grid; it must hold width × height cells of the map size.
    void setMap(std::vector<BlockData> cells) { map = std::move(cells); }
    /// The level objects in notification order: listeners, then entities, then areas.
    std::span<const std::unique_ptr<BallListenerCastableToNode>> getDrawables() const { return drawables; }
    void setBallListenerDrawables(std::vector<std::unique_ptr<BallListenerCastableToNode>> objects) {
        drawables = std::move(objects);
    }

private:
    LevelData() = default;

    LevelInfo* levelInfo = nullptr;
    std::uint64_t contentHash = 0;
    engine::Vec2 startPosition;
    engine::Size mapSize;
    BallHandler::Size ballType = BallHandler::BIG;
    unsigned ringNum = 0;
    std::vector<BlockData> map;
    std::vector<std::unique_ptr<BallListenerCastableToNode>> drawables;
};

}  // namespace Tavrino
