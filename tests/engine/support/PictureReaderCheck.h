#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Result.h"

namespace engine {
class Texture;
}

namespace engine::testing {

/// The picture a reader is checked on: 24 × 10 pixels, every one different (red across, green
/// down, alpha in steps).
constexpr int GRADIENT_WIDTH = 24, GRADIENT_HEIGHT = 10;
Color4B gradientPixel(int x, int y);

/// A texture reader of the engine (PNG, decoded picture): the texture of the picture's
/// top-left part at most `used` pixels across and down, or why it cannot be made.
using PictureReader = Result<Texture*> (*)(const void* bytes, std::size_t size, SDL_Point used);

/// Reads `file`, the gradient in the reader's format, whole and cut to 13 × 7, and checks each
/// texture: it keeps the whole picture's size, stores only the part asked, and every stored
/// pixel is the picture's own.
void expectReadsTheGradient(PictureReader reader, const std::vector<std::uint8_t>& file);

}  // namespace engine::testing
