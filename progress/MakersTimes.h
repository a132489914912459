#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

namespace Tavrino {

class LevelInfo;

/// The maker's time of each level of a pack: how many fixed steps the level's own winning
/// replay takes from the start to the exit, the time a player races to beat. The asset build
/// writes it beside the pack's catalogue as a property list whose root dictionary maps each
/// level's id, in decimal, to its steps. A level missing there, or with anything but a whole
/// number of steps above 0, has no maker's time; the others still have theirs.
class MakersTimes {
public:
    /// The file in the pack's folder.
    static constexpr const char* FILE_NAME = "makerstimes.plist";

    /// The times of the pack in the asset folder `packFolder` (no trailing '/'). Fails, naming
    /// the file, when it is missing or not a property list with a dictionary at its root.
    static engine::Result<MakersTimes> fromFile(const std::string& packFolder);
    /// The times the dictionary gives, as `fromFile` reads its root.
    static MakersTimes fromValueMap(const engine::ValueMap& root);
    /// The maker's time of the level's pack for that level, read from the pack's file; none when
    /// the level is in no pack or the file or its entry cannot be read.
    static std::optional<int> forLevel(const LevelInfo& level);

    /// The level's maker's time in fixed steps, above 0; none when the level has none.
    std::optional<int> stepsFor(std::int32_t levelId) const;
    /// How many levels have a maker's time.
    int count() const { return static_cast<int>(steps.size()); }

private:
    std::map<std::int32_t, int> steps;
};

}  // namespace Tavrino
