#include "presentation/TileOutline.h"

namespace Tavrino {

namespace {

using CategoryId = BlockData::CategoryId;

// Half-block orientations: 1 fills the top-left corner, 2 the top-right, 3 the bottom-right,
// 4 the bottom-left; 0 is a full block.
bool hasEdge(int half, std::uint32_t side) {
    switch (side) {
        case CategoryId::TOP: return half == 0 || half == 1 || half == 2;
        case CategoryId::RIGHT: return half == 0 || half == 2 || half == 3;
        case CategoryId::BOTTOM: return half == 0 || half == 3 || half == 4;
        case CategoryId::LEFT: return half == 0 || half == 4 || half == 1;
        default: return false;
    }
}

std::uint32_t opposite(std::uint32_t side) {
    switch (side) {
        case CategoryId::TOP: return CategoryId::BOTTOM;
        case CategoryId::RIGHT: return CategoryId::LEFT;
        case CategoryId::BOTTOM: return CategoryId::TOP;
        default: return CategoryId::RIGHT;
    }
}

/// The neighbour in direction `bit` is open air, or a half block whose solid part leaves the
/// edge it shares with this cell (towards `side`, seen from this cell) open.
bool openTowards(const BlockData::Category& category, std::uint32_t bit, std::uint32_t side) {
    if ((category.neighbours & bit) == 0 || (category.bounceNeighbours & bit) != 0) return false;
    int half = BlockData::BlockType::halfBlockAt(category.halfNeighbours, bit);
    return half == 0 || !hasEdge(half, opposite(side));
}

struct Corner {
    std::uint32_t diagonal, first, second;
    const char* frame;
    int emptyCornerHalf;  // the diagonal half block whose solid part keeps off this corner
};

constexpr Corner CORNERS[] = {
    {CategoryId::TOP_LEFT, CategoryId::TOP, CategoryId::LEFT, "outline-corner-topleft.png", 1},
    {CategoryId::TOP_RIGHT, CategoryId::TOP, CategoryId::RIGHT, "outline-corner-topright.png", 2},
    {CategoryId::BOTTOM_RIGHT, CategoryId::BOTTOM, CategoryId::RIGHT, "outline-corner-bottomright.png", 3},
    {CategoryId::BOTTOM_LEFT, CategoryId::BOTTOM, CategoryId::LEFT, "outline-corner-bottomleft.png", 4},
};

}  // namespace

bool TileOutline::facesOpenAir(int blockId, const BlockData::Category& category, std::uint32_t side) {
    if (blockId == 0) return false;
    return hasEdge(BlockData::BlockType::isHalfBlock(blockId), side) && openTowards(category, side, side);
}

std::vector<std::string> TileOutline::getFrameNames(int blockId, const BlockData::Category& category) {
    std::vector<std::string> frames;
    if (blockId == 0) return frames;
    const std::pair<std::uint32_t, const char*> sides[] = {{CategoryId::TOP, "outline-top.png"},
                                                           {CategoryId::RIGHT, "outline-right.png"},
                                                           {CategoryId::BOTTOM, "outline-bottom.png"},
                                                           {CategoryId::LEFT, "outline-left.png"}};
    for (const auto& [side, frame] : sides) {
        if (facesOpenAir(blockId, category, side)) frames.push_back(frame);
    }
    // A full block's corner closes the outline round an open diagonal neighbour when neither
    // neighbour beside that corner brings its own strip there.
    if (BlockData::BlockType::isHalfBlock(blockId) != 0) return frames;
    for (const Corner& corner : CORNERS) {
        bool diagonalEmpty = (category.neighbours & corner.diagonal) != 0 && (category.bounceNeighbours & corner.diagonal) == 0;
        if (!diagonalEmpty) continue;
        int half = BlockData::BlockType::halfBlockAt(category.halfNeighbours, corner.diagonal);
        bool cornerOpen = half == 0 || half == corner.emptyCornerHalf;
        // The neighbours beside the corner end their own strips there; a slope beside it ends
        // its sloping outline right in the corner instead, and needs no corner piece.
        int firstHalf = BlockData::BlockType::halfBlockAt(category.halfNeighbours, corner.first);
        int secondHalf = BlockData::BlockType::halfBlockAt(category.halfNeighbours, corner.second);
        bool stripsEndHere = hasEdge(firstHalf, corner.second) && hasEdge(secondHalf, corner.first);
        if (cornerOpen && stripsEndHere && !facesOpenAir(blockId, category, corner.first) &&
            !facesOpenAir(blockId, category, corner.second)) {
            frames.push_back(corner.frame);
        }
    }
    return frames;
}

}  // namespace Tavrino
