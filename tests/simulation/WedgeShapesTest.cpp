/*
 * Checks findWedges on small levels drawn as rows of characters. The rows are flattened into block
 * ids, searched with their width and height, and the wedges found are turned into text to compare
 * with the expected text. Because whole strings are compared, the order of the wedges counts as
 * well as their cells and directions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "simulation/WedgeShapes.h"

namespace Tavrino {
namespace {

// Rows of the level sources' characters: '#' wall, 'B' bounce block, '/' '\' floor slopes,
// 'F' '7' ceiling slopes, '{' a bounce floor slope rising to the right.
std::vector<int> idsOf(const std::vector<std::string>& rows) {
    // A character missing from this map makes `at` throw, so a mistyped drawing fails instead of
    // passing as an empty cell.
    static const std::map<char, int> ids = {{'.', 0}, {'#', 1}, {'B', 21}, {'F', 2}, {'7', 3}, {'/', 4}, {'\\', 5}, {'{', 24}};
    std::vector<int> cells;
    for (const std::string& row : rows) {
        for (char c : row) cells.push_back(ids.at(c));
    }
    return cells;
}

std::string describe(const std::vector<WedgeCell>& wedges) {
    std::string text;
    for (const WedgeCell& w : wedges) {
        // Each entry ends with a space, so the expected strings must end with one too.
        text += "(" + std::to_string(w.x) + ", " + std::to_string(w.y) + (w.towardsRight ? " right) " : " left) ");
    }
    return text.empty() ? "none" : text;
}

TEST(WedgeShapes, FindsTheShapesThatTrapARollingBall) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string wedges;
    };
    // Cells count from 0 at the top left, x before y. In the first drawing (3, 3) is the lower of
    // the two stacked slopes; its mirror image, 8 cells wide, has the wedge at x = 7 - 3 = 4.
    const Case cases[] = {
        {"the first hill of First Roll: a slope under a slope under the hill's overhang",
         {"........", "...#####", ".../####", ".../####", "../#####", "########"}, "(3, 3 right) "},
        {"the same hill climbed from the right",
         {"........", "#####...", "####\\...", "####\\...", "#####\\..", "########"}, "(4, 3 left) "},
        {"a bounce slope under a block", {"......", "...#..", "...{#.", "######"}, "(3, 2 right) "},
        {"a slope rising into a ceiling slope", {"......", "....7.", "...//.", "######"}, "(3, 2 right) "},
        {"a gap one block high", {"......", "...###", "......", "######"}, "(3, 2 right) "},
        {"a gap one block high over a wall at the top of a slope", {"......", "...#..", "......", "...#..", "../#..", "######"},
         "(3, 2 right) "},
        {"a gap one block high under a slope", {"......", "....\\.", "......", "######"}, "(4, 2 right) (4, 2 left) "},
        {"a plain hill", {"........", "..../\\..", ".../##\\.", "########"}, "none"},
        {"a tunnel two blocks high", {"......", "...###", "......", "......", "######"}, "none"},
        {"a ceiling slope over open ground", {"......", "....7.", "......", "######"}, "none"},
        {"a slope under a block that no ball rolls onto", {"......", "...#..", "...//.", "......", "......", "######"}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The width comes from the first row alone, so rows of one drawing need equal lengths; a
        // shorter one would shift the cells after it.
        int width = static_cast<int>(c.rows.front().size());
        EXPECT_EQ(describe(findWedges(idsOf(c.rows), width, static_cast<int>(c.rows.size()))), c.wedges);
    }
}

}  // namespace
}  // namespace Tavrino
