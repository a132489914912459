#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavrino {

/// One thing wrong with a level: the cell at fault where there is one, and why in one line
/// ("spike inside a solid block").
struct LevelFault {
    bool hasCell = false;
    int x = 0;
    int y = 0;
    std::string reason;
};

/// The checks a level must pass before players get it, on its level file: rows that do not fit
/// the size, unknown block ids, shapes a rolling ball wedges in, a spawn outside the map or
/// inside a block, no ring for the exit to need, not exactly one exit, objects outside the map
/// or inside solid blocks, spiders outside their walking rectangle, water reaching out of the
/// map, and last whatever the game's own parser refuses. The level linter and the editor both
/// run them.
class LevelChecks {
public:
    /// Every fault of the level, in the order above; none for a sound level.
    static std::vector<LevelFault> of(std::string_view levelJson);
};

}  // namespace Tavrino
