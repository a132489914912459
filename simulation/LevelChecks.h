#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavrino {

/// One thing wrong with a level: the cell at fault where there is one, and why in one line
/// ("spike inside a solid block"). The faults a level made in the editor can have also say
/// what they are, so that the editor can tell them in the player's language.
struct LevelFault {
    enum class Kind {
        /// A fault of the file itself, which only the reason tells.
        OTHER,
        /// A rolling ball wedges at the cell; `subject` is the way it rolls ("right", "left").
        WEDGE,
        /// The object `subject` reaches out of the map, or into a solid block.
        OUTSIDE,
        INSIDE_BLOCK,
        SPAWN_OUTSIDE,
        SPAWN_ON_BLOCK,
        NO_RING,
        /// Not exactly one exit: `count` of them.
        EXIT_COUNT,
        SPIDER_OFF_PATH,
        WATER_OUTSIDE,
    };
    bool hasCell = false;
    int x = 0;
    int y = 0;
    std::string reason;
    Kind kind = Kind::OTHER;
    std::string subject;
    int count = 0;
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
