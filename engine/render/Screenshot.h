#pragma once

#include <SDL.h>

#include <string>

namespace engine {

/// Saves what the renderer has drawn so far as a PNG file at `path` (a file the user
/// named, written as given). The file appears whole or not at all: it is written beside
/// `path` first, every write and the close checked. False on failure, with SDL's error set
/// to the fault.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
