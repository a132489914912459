#pragma once

#include <SDL.h>

#include <string>

namespace engine {

/// Saves what the renderer has drawn so far as a PNG file at `path` (a file the user
/// named, written as given). False on failure, with SDL's error set.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
