#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

/// Keeps a damaged store file for the player instead of starting over it: renames it to
/// "<file>.corrupt-YYYYMMDD-HHMMSS" in the same folder ("-2", "-3"... when that name or one of
/// its journal files is taken, so an earlier one is never replaced), with its journal files
/// ("-wal", "-journal") beside it. Gives the new name, or fails naming the file that could not
/// be moved.
Result<std::string> setDamagedFileAside(const std::string& file);

}  // namespace engine
