#pragma once

#include <SDL.h>

#include "engine/core/Geometry.h"

namespace engine {

class Renderer;

/// Fills a node's content rectangle with a colour per corner (bottom-left, bottom-right,
/// top-left, top-right), untextured.
void drawFlatQuad(Renderer& renderer, const AffineTransform& transform, const Size& size, const SDL_Color colors[4]);

}  // namespace engine
