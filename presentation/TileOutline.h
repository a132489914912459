#pragma once

#include <string>
#include <vector>

#include "simulation/BlockData.h"

namespace Tavrino {

/// The dark outline of the level's blocks, drawn over the tile pictures: a strip along every
/// straight edge of a block that faces open air, and a corner piece where only a diagonal
/// neighbour is open, so the outline turns the corner unbroken. The tile rule gives one picture
/// to many neighbourhoods (a plain brick inside the ground and on top of a one-wide column), so
/// the outline cannot live in the pictures; it is worked out here from the neighbours
/// themselves. A slope's sloping face carries its own outline in its picture.
class TileOutline {
public:
    /// The outline pieces, as frame names of the tile sheet (no row prefix), for a block of
    /// `blockId` with the surroundings `category`; empty for open cells.
    static std::vector<std::string> getFrameNames(int blockId, const BlockData::Category& category);

    /// Whether the edge of a block of `blockId` towards the adjacent direction `side` (TOP,
    /// RIGHT, BOTTOM or LEFT of `BlockData::CategoryId`) is a solid edge that faces open air.
    static bool facesOpenAir(int blockId, const BlockData::Category& category, std::uint32_t side);
};

}  // namespace Tavrino
