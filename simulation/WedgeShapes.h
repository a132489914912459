#pragma once

#include <vector>

namespace Tavrino {

/// A cell where a ball rolling at it wedges: pressed into the shape, it cannot jump out, so
/// holding the way on and jump leaves it where it is. `towardsRight` is the way it rolls.
struct WedgeCell {
    int x = 0;
    int y = 0;
    bool towardsRight = true;
    const char* shape = "";
};

/// The wedging shapes in a grid of block ids (rows from the top, `width` ids each), found by
/// simulation (tools/level-linter/find_wedges.py plays every small shape and checks this rule):
/// a floor slope rolled onto that rises into a block right above it or into a ceiling slope
/// coming down to meet it, and a gap one block high entered from open ground or from the top of
/// a slope just below it. Each is looked for both ways; cells outside the grid count as walls.
std::vector<WedgeCell> findWedges(const std::vector<int>& cells, int width, int height);

}  // namespace Tavrino
