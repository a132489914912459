/*
 * Checks which outline pieces a block gets from the eight cells around it. Each case draws a 3 × 3
 * map in characters, turns it into level data, has the level categorize the middle cell and passes
 * the result to TileOutline. The frame names come back as one string, so a case checks the pieces,
 * their number and their order together.
 */
#include "presentation/TileOutline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "simulation/LevelData.h"

namespace Tavrino {
namespace {

// The outline pieces of the middle cell of a 3 × 3 grid of source characters ('#' wall, 'B'
// bounce block, '/' '\' floor slopes, 'F' '7' ceiling slopes).
std::string piecesOfTheMiddle(const std::vector<std::string>& rows) {
    // Slopes have the ids 2 to 5, one for each orientation. A character that is not listed makes
    // at() throw instead of passing as an empty cell.
    static const std::map<char, int> ids = {{'.', 0}, {'#', 1}, {'B', 21}, {'F', 2}, {'7', 3}, {'/', 4}, {'\\', 5}};
    std::vector<BlockData> cells;
    // Cells are stored row by row from the top, each with its own position, so rows[0] is what
    // lies above the middle cell.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            BlockData cell(ids.at(rows[y][x]));
            cell.setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            cells.push_back(cell);
        }
    }
    engine::RefPtr<LevelData> level = LevelData::create();
    level->setMapSize(engine::Size(3, 3));
    level->setMap(cells);
    const BlockData& middle = level->getAt(1, 1);
    std::string pieces;
    // Cuts the four characters of the file extension from each name and ends it with a space,
    // which is why each non-empty expectation below ends in a space.
    for (const std::string& piece : TileOutline::getFrameNames(middle.getId(), level->categorizeBlock(middle))) {
        pieces += piece.substr(0, piece.size() - 4) + " ";
    }
    return pieces;
}

TEST(TileOutline, OutlinesTheEdgesThatFaceOpenAirAndClosesOpenCorners) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string pieces;
    };
    // An edge is drawn where the neighbour leaves it open, and a corner piece where both edges are
    // covered but the diagonal is not. Under "./." the slope's flat base covers the block's top,
    // yet the cell beside its high right side is empty, so the result is only the top right
    // corner. With "#/#" that cell is a wall and nothing is drawn.
    const Case cases[] = {
        {"a block alone", {"...", ".#.", "..."}, "outline-top outline-right outline-bottom outline-left "},
        {"the top of a one-wide column", {"...", ".#.", ".#."}, "outline-top outline-right outline-left "},
        {"a block inside the ground", {"###", "###", "###"}, ""},
        {"a block under a floor slope", {"#/#", "###", "###"}, ""},
        {"a block under a floor slope's open high side", {"./.", "###", "###"}, "outline-corner-topright "},
        {"a block beside a floor slope's high side", {"...", "/#.", "###"}, "outline-top outline-right "},
        {"a block over a ceiling slope", {"...", "###", ".F."}, "outline-top outline-corner-bottomleft "},
        {"a bounce block counts as ground", {"...", "B#B", "###"}, "outline-top "},
        {"only the diagonal open", {"###", "###", "##."}, "outline-corner-bottomright "},
        {"a diagonal slope filling the corner", {"###", "###", "##7"}, ""},
        {"a diagonal slope leaving the corner open", {"###", "###", "##/"}, "outline-corner-bottomright "},
        {"where two slopes meet over it", {"./.", "/#.", "###"}, "outline-right "},
        {"a floating floor slope", {"...", "./.", "..."}, "outline-right outline-bottom "},
        {"a ceiling slope on a wall", {"...", ".F#", "..."}, "outline-top outline-left "},
        {"an open cell", {"###", "#.#", "###"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(piecesOfTheMiddle(c.rows), c.pieces);
    }
}

}  // namespace
}  // namespace Tavrino
