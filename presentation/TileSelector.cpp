/*
 * Turns a block id and the bit masks of its surroundings into a picture name, and that name into a
 * frame of the tile sheet. getImageName sends walls, bounce blocks and half blocks to their own
 * rules; each wraps the category in Surroundings and runs a chain of tests where the first match
 * wins, so the order of the tests is part of the rule. findFrame adds the row prefix and steps
 * down to simpler pictures when a frame is absent. It needs the neighbours mask as well, because
 * that also carries the row bit.
 */
#include "presentation/TileSelector.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace Tavrino {

namespace {

using Id = BlockData::CategoryId;

constexpr int WALL_BLOCK = 1;
constexpr int BOUNCE_BLOCK = 21;
// Leaves out the two-step cells and the row bit, which share the mask; otherwise openExactly could
// fail on a bit it does not ask about.
constexpr std::uint32_t ADJACENT = Id::TOP | Id::TOP_RIGHT | Id::RIGHT | Id::BOTTOM_RIGHT | Id::BOTTOM |
                                   Id::BOTTOM_LEFT | Id::LEFT | Id::TOP_LEFT;
constexpr const char* HALF_BRICK = "half-brick-";
constexpr const char* BOUNCE_HALF = "jump-";

/// Half-block orientations as the category stores them.
constexpr int TOP_LEFT_HALF = 1;
constexpr int TOP_RIGHT_HALF = 2;
constexpr int BOTTOM_RIGHT_HALF = 3;
constexpr int BOTTOM_LEFT_HALF = 4;

/// The questions the tile rule asks about a block's surroundings.
class Surroundings {
public:
    // The XOR drops bounce blocks from the open cells: an empty cell gives 1 ^ 0 = 1, a wall 0 ^ 0
    // = 0, a bounce block 1 ^ 1 = 0. This relies on a bounce block's bit being set in both masks.
    // The category is kept by reference, so it must outlive this object.
    explicit Surroundings(const BlockData::Category& category)
        : category_(category), openAdjacent_((category.neighbours ^ category.bounceNeighbours) & ADJACENT) {}

    /// An adjacent cell inside the level that holds neither a wall nor a bounce block.
    bool open(std::uint32_t bit) const { return (openAdjacent_ & bit) != 0; }
    bool closed(std::uint32_t bit) const { return !open(bit); }
    /// The cells two steps away: open when inside the level and not a wall.
    bool openFar(std::uint32_t bit) const { return (category_.neighbours & bit) != 0; }
    /// Outside the level or a wall: bounce bricks get sand only beside these.
    bool walled(std::uint32_t bit) const { return (category_.neighbours & bit) == 0; }
    /// The open adjacent cells are exactly these.
    bool openExactly(std::uint32_t bits) const { return openAdjacent_ == bits; }
    /// The open adjacent cells are `required`, plus perhaps some of `optional`.
    bool openAmong(std::uint32_t required, std::uint32_t optional) const {
        // With LEFT and TOP_LEFT required and BOTTOM_LEFT optional, the first two alone pass and
        // so do all three, but an open TOP as well fails. The two sets must not overlap, or
        // nothing can match.
        return (openAdjacent_ & ~optional) == required;
    }
    int half(std::uint32_t bit) const { return BlockData::BlockType::halfBlockAt(category_.halfNeighbours, bit); }
    bool noOrthogonalHalf() const { return !BlockData::BlockType::anyHalfBlocksNextTo(category_.halfNeighbours); }
    bool noHalfAtAll() const { return category_.halfNeighbours == 0; }

private:
    const BlockData::Category& category_;
    std::uint32_t openAdjacent_;
};

/// The corner chain of a wall block: only the first case whose leading condition holds is
/// considered; an empty result leaves the choice to the surface cases.
std::string wallCornerImage(const Surroundings& s) {
    const bool noHalf = s.noOrthogonalHalf();
    if (s.closed(Id::TOP) && s.closed(Id::TOP_RIGHT) && s.closed(Id::RIGHT) && noHalf) {
        // Inside corners are named after the open sides. The outer corners below are named after
        // where the block lies as seen from the open cell, so an open TOP_LEFT gives a bottomright
        // picture.
        if (s.open(Id::LEFT) && s.open(Id::BOTTOM)) {
            return s.openFar(Id::TOP2) ? TileSelector::PLAIN_BRICK : "bottomleft-inside-corner.png";
        }
        if (s.open(Id::TOP_LEFT)) {
            return !s.openFar(Id::LEFT2) && s.noHalfAtAll() ? "bottomright-sand-default-corner.png"
                                                            : "bottomright-corner.png";
        }
        // Going on would find no corner either: the later corner cases need an open cell that this
        // one has already found closed.
        return {};
    }
    if (s.closed(Id::TOP_LEFT) && s.closed(Id::LEFT) && s.closed(Id::TOP) && noHalf) {
        if (s.open(Id::RIGHT) && s.open(Id::BOTTOM)) {
            return s.openFar(Id::TOP2) ? TileSelector::PLAIN_BRICK : "bottomright-inside-corner.png";
        }
        if (s.open(Id::TOP_RIGHT)) {
            return !s.openFar(Id::RIGHT2) && s.noHalfAtAll() ? "bottomleft-sand-default-corner.png"
                                                             : "bottomleft-corner.png";
        }
        return {};
    }
    if (s.closed(Id::RIGHT) && s.closed(Id::BOTTOM_RIGHT) && s.closed(Id::BOTTOM) && noHalf) {
        if (s.open(Id::LEFT) && s.open(Id::TOP)) {
            return s.open(Id::TOP_RIGHT) && !s.openFar(Id::RIGHT2) ? "topleft-sand-default-inside-corner.png"
                                                                   : "topleft-inside-corner.png";
        }
        return {};
    }
    if (s.closed(Id::BOTTOM) && s.closed(Id::BOTTOM_LEFT) && s.closed(Id::LEFT) && noHalf) {
        if (s.open(Id::TOP) && s.open(Id::RIGHT)) {
            return s.open(Id::TOP_LEFT) && !s.openFar(Id::LEFT2) ? "topright-sand-default-inside-corner.png"
                                                                 : "topright-inside-corner.png";
        }
        return {};
    }
    // A half block above makes noHalf false, so none of the four cases before can have claimed
    // this block.
    if (s.closed(Id::RIGHT) && s.half(Id::TOP) == BOTTOM_LEFT_HALF) return "half-brick-bottomleft-begin.png";
    if (s.closed(Id::LEFT) && s.half(Id::TOP) == BOTTOM_RIGHT_HALF) return "half-brick-bottomright-begin.png";
    return {};
}

/// The surface of a wall block once no corner applies: sand where its top is open.
std::string wallSurfaceImage(const Surroundings& s) {
    const int up = s.half(Id::TOP);
    const int left = s.half(Id::LEFT);
    const int right = s.half(Id::RIGHT);
    if (up == BOTTOM_RIGHT_HALF && left == BOTTOM_RIGHT_HALF) return "half-brick-bottomright-sand-under.png";
    if (up == BOTTOM_LEFT_HALF && right == BOTTOM_LEFT_HALF) return "half-brick-bottomleft-sand-under.png";
    if (s.open(Id::LEFT) && s.open(Id::TOP) && s.closed(Id::RIGHT) && up == 0 && left == 0 &&
        s.half(Id::TOP_LEFT) == 0) {
        return "brick-sand-empty-end-left.png";
    }
    if (s.open(Id::RIGHT) && s.open(Id::TOP) && s.closed(Id::LEFT) && up == 0 && right == 0 &&
        s.half(Id::TOP_RIGHT) == 0) {
        return "brick-sand-empty-end-right.png";
    }
    // Takes the blocks that get no sand surface: covered ones, those with both sides open, and
    // those under a half block that formed no pair above. Only a covered one can be a double end,
    // for example when TOP_LEFT and TOP_RIGHT are the only open cells and there are no half blocks
    // around.
    if (s.closed(Id::TOP) || (s.open(Id::LEFT) && s.open(Id::RIGHT)) || up != 0) {
        const int upLeft = s.half(Id::TOP_LEFT);
        const int upRight = s.half(Id::TOP_RIGHT);
        const bool doubleEnd = s.closed(Id::TOP) && s.closed(Id::LEFT) && s.closed(Id::RIGHT) &&
                               s.open(Id::TOP_LEFT) && s.open(Id::TOP_RIGHT) &&
                               (upLeft == 0 || upLeft == TOP_RIGHT_HALF) && (upRight == 0 || upRight == TOP_LEFT_HALF);
        return doubleEnd ? "brick-sand-double-end.png" : TileSelector::PLAIN_BRICK;
    }
    // From here the top is open with no half block on it, and at least one side is closed.
    if (left == BOTTOM_RIGHT_HALF && right == BOTTOM_LEFT_HALF) return "brick-sand-center.png";
    if (left == BOTTOM_RIGHT_HALF) return "brick-sand-center-left.png";
    if (right == BOTTOM_LEFT_HALF) return "brick-sand-center-right.png";
    return "brick-sand-default.png";
}

}  // namespace

std::string TileSelector::getImageName(int blockId, const BlockData::Category& category) {
    if (blockId == WALL_BLOCK) return wallImage(category);
    if (blockId == BOUNCE_BLOCK) return bounceImage(category);
    if (BlockData::BlockType::isHalfBlock(blockId) != 0) return halfBlockImage(blockId, category);
    return PLAIN_BRICK;
}

std::string TileSelector::getFrameName(const std::string& imageName, std::uint32_t neighbours) {
    return ((neighbours & Id::EVEN_ROW) != 0 ? EVEN_ROW_PREFIX : ODD_ROW_PREFIX) + imageName;
}

engine::SpriteFrame* TileSelector::findFrame(const std::string& imageName, std::uint32_t neighbours) {
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(getFrameName(imageName, neighbours))) return frame;
    // A bounce half block still keeps its slope when its own picture is missing.
    const std::string bouncePrefix = std::string(HALF_BRICK) + BOUNCE_HALF;
    if (imageName.starts_with(bouncePrefix)) {
        // For example, half-brick-jump-topleft-sand.png becomes half-brick-topleft-sand.png.
        const std::string plain = HALF_BRICK + imageName.substr(bouncePrefix.size());
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(getFrameName(plain, neighbours))) return frame;
    }
    return cache.getSpriteFrameByName(getFrameName(PLAIN_BRICK, neighbours));
}

std::string TileSelector::wallImage(const BlockData::Category& category) {
    const Surroundings s(category);
    // These tests look only at open cells, not at half blocks, and must precede the corner rules:
    // LEFT and TOP_LEFT open would also meet the first corner case and give a bottomright corner.
    // A side open without either of its diagonals, such as LEFT alone, matches none of them.
    if (s.openAmong(Id::LEFT | Id::TOP_LEFT, Id::BOTTOM_LEFT) || s.openExactly(Id::TOP_LEFT | Id::BOTTOM_LEFT) ||
        s.openExactly(Id::LEFT | Id::BOTTOM_LEFT)) {
        return "wall-right.png";
    }
    if (s.openAmong(Id::TOP_RIGHT | Id::RIGHT, Id::BOTTOM_RIGHT) || s.openExactly(Id::RIGHT | Id::BOTTOM_RIGHT) ||
        s.openExactly(Id::TOP_RIGHT | Id::BOTTOM_RIGHT)) {
        return "wall-left.png";
    }
    if (s.openAmong(Id::BOTTOM | Id::BOTTOM_LEFT, Id::BOTTOM_RIGHT) || s.openExactly(Id::BOTTOM_RIGHT | Id::BOTTOM)) {
        return "ceiling-default.png";
    }
    if (s.openExactly(0)) return PLAIN_BRICK;
    if (s.openExactly(Id::BOTTOM_RIGHT)) return "topleft-corner.png";
    if (s.openExactly(Id::BOTTOM_LEFT)) return "topright-corner.png";
    std::string corner = wallCornerImage(s);
    // An empty corner name means that no corner applies; wallSurfaceImage then yields a name in
    // every case.
    return corner.empty() ? wallSurfaceImage(s) : corner;
}

std::string TileSelector::bounceImage(const BlockData::Category& category) {
    const Surroundings s(category);
    // Under a closed top only the underside can show the bounce picture.
    if (s.closed(Id::TOP)) return s.open(Id::BOTTOM) ? "jump-brick-bottom.png" : PLAIN_BRICK;
    // Sand lies on the brick's top where it meets a wall under an open corner.
    const bool sandLeft = s.walled(Id::LEFT) && s.open(Id::TOP_LEFT);
    const bool sandRight = s.walled(Id::RIGHT) && s.open(Id::TOP_RIGHT);
    const std::string kind = s.open(Id::BOTTOM) ? "both" : "top";
    // A wall at LEFT with TOP_LEFT and BOTTOM open, and no sand on the right, gives
    // brick-sand-jump-both-left.png. A bounce block in that wall's place is closed but not walled,
    // so it brings no sand.
    if (sandLeft && sandRight) return "brick-sand-jump-" + kind + "-double-end.png";
    if (sandLeft) return "brick-sand-jump-" + kind + "-left.png";
    if (sandRight) return "brick-sand-jump-" + kind + "-right.png";
    return "jump-brick-" + kind + ".png";
}

std::string TileSelector::halfBlockImage(int blockId, const BlockData::Category& category) {
    const Surroundings s(category);
    const bool bounce = BlockData::BlockType::isBounce(blockId);
    std::string name;
    switch (BlockData::BlockType::isHalfBlock(blockId)) {
        case BOTTOM_LEFT_HALF:
            // In a diagonal run of three plain halves, the lower two see a matching half at
            // TOP_LEFT and get sand; only the top one is a peak. Swapping the tests would turn the
            // middle one, which has both neighbours, into a peak.
            if (!bounce && s.half(Id::TOP_LEFT) == BOTTOM_LEFT_HALF) name = "bottomleft-sand";
            else if (!bounce && s.half(Id::BOTTOM_RIGHT) == BOTTOM_LEFT_HALF) name = "bottomleft-peak";
            else name = "bottomleft";
            break;
        case BOTTOM_RIGHT_HALF:
            if (!bounce && s.half(Id::TOP_RIGHT) == BOTTOM_RIGHT_HALF) name = "bottomright-sand";
            else if (!bounce && s.half(Id::BOTTOM_LEFT) == BOTTOM_RIGHT_HALF) name = "bottomright-peak";
            else name = "bottomright";
            break;
        case TOP_LEFT_HALF:
            // Unlike the bottom halves, the top ones take their variants for bounce blocks too.
            // The begin form needs the half above, a closed LEFT, and a wall or the level's edge
            // two cells to the left.
            if (s.half(Id::TOP) == BOTTOM_RIGHT_HALF && s.half(Id::LEFT) == BOTTOM_RIGHT_HALF) name = "topleft-sand";
            else if (s.half(Id::TOP) == BOTTOM_RIGHT_HALF && s.closed(Id::LEFT) && !s.openFar(Id::LEFT2))
                name = "topleft-begin";
            else name = "topleft";
            break;
        case TOP_RIGHT_HALF:
            if (s.half(Id::TOP) == BOTTOM_LEFT_HALF && s.half(Id::RIGHT) == BOTTOM_LEFT_HALF) name = "topright-sand";
            else if (s.half(Id::TOP) == BOTTOM_LEFT_HALF && s.closed(Id::RIGHT) && !s.openFar(Id::RIGHT2))
                name = "topright-begin";
            else name = "topright";
            break;
        default:
            return PLAIN_BRICK;
    }
    return std::string(HALF_BRICK) + (bounce ? BOUNCE_HALF : "") + name + ".png";
}

}  // namespace Tavrino
