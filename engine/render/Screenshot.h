#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Result.h"

namespace engine {

/// Saves what the renderer has drawn so far as a PNG file at `path` (a file the user
/// named, written as given). The file appears whole or not at all: it is written beside
/// `path` first, every write and the close checked. On failure, the fault.
Result<> saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
