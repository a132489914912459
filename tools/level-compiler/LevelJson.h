#pragma once

#include <string>

#include "engine/core/Result.h"
#include "tools/level-compiler/LevelSource.h"

namespace Tavrino {

/// The level file the game reads, written from an authored level: one row of blocks per line so
/// that a generated file still reads like its grid. Fails when the game's own parser would refuse
/// the result, so that no level the game cannot play is ever written.
engine::Result<std::string> levelJsonFor(const LevelSource& level);

}  // namespace Tavrino
