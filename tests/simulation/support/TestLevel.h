#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "simulation/LevelData.h"

namespace Tavrino::test {

/// A level drawn as text, one string per row from the top:
/// '.' empty, '#' wall block (1), 'o' bounce block (21),
/// 'a' 'b' 'c' 'd' half blocks 2 to 5 (filled top-left, top-right, bottom-right, bottom-left),
/// 'A' 'B' 'C' 'D' bounce half blocks 22 to 25 in the same orientations,
/// 'x' block id 20, which levels never use.
engine::RefPtr<LevelData> levelFromRows(const std::vector<std::string>& rows);

}  // namespace Tavrino::test
