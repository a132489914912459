#pragma once

#include <string>
#include <vector>

namespace Tavrino {

/// Checks one level file with the game's `LevelChecks` and says what would go wrong, one message
/// a fault. Every message begins with `levelName` and, where there is one, the cell at fault:
/// "level 3 (rings): cell (4, 6): spike inside a block". An empty list means the level is sound.
std::vector<std::string> lintLevel(const std::string& levelName, const std::string& levelJson);

/// Checks a pack folder: "packspec.json" (ids unique, "opens" naming existing levels and never the
/// level itself, every level reachable from one opened by default, the last level special 2) and
/// every level file it names, with `lintLevel`.
std::vector<std::string> lintPack(const std::string& packFolder);

}  // namespace Tavrino
