#pragma once

#include <cstdint>
#include <string>

#include "simulation/BlockData.h"

namespace engine {
class SpriteFrame;
}

namespace Tavrino {

/// Which tile picture a block gets: sandy tops, corners, overhangs, slopes and bounce bricks,
/// chosen once when the block is placed, from its id and what surrounds it.
class TileSelector {
public:
    /// The picture every block falls back to: a plain brick.
    static constexpr const char* PLAIN_BRICK = "brick-clear-default.png";
    /// Row-parity prefixes of the frame names: the bricks of neighbouring rows are offset.
    static constexpr const char* EVEN_ROW_PREFIX = "even-";
    static constexpr const char* ODD_ROW_PREFIX = "odd-";

    /// The image name (without the row prefix) for a block of `blockId` with the surroundings
    /// `category`. Ids that are neither walls, bounce blocks nor half blocks get PLAIN_BRICK.
    static std::string getImageName(int blockId, const BlockData::Category& category);
    /// The sheet frame name of an image on the block's row: "even-" or "odd-" by the
    /// EVEN_ROW bit of `neighbours`.
    static std::string getFrameName(const std::string& imageName, std::uint32_t neighbours);

    /// The frame of the tile sheet to draw `imageName` on the block's row with. When the sheet
    /// lacks that frame, a bounce half block falls back to the plain half block of the same
    /// shape, and anything else to the plain brick of the row, so a block never shows a hole.
    /// Null only when the sheet lacks the plain brick too (no tile sheet loaded).
    static engine::SpriteFrame* findFrame(const std::string& imageName, std::uint32_t neighbours);

private:
    static std::string wallImage(const BlockData::Category& category);
    static std::string bounceImage(const BlockData::Category& category);
    static std::string halfBlockImage(int blockId, const BlockData::Category& category);
};

}  // namespace Tavrino
