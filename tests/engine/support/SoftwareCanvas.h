#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

/// A software renderer drawing into a surface in memory, installed as the director's
/// renderer for the length of a test: real SDL drawing, no window.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();

    Renderer& renderer() { return *renderer_; }
    /// Draws the director's running scene as one frame.
    void drawFrame();
    /// The pixel at (x, y), y down from the top.
    Color4B pixel(int x, int y) const;
    /// Saves the canvas as a PNG; false on failure.
    bool savePng(const std::string& path) const;
    /// A texture of one colour, for sprites.
    static SDL_Surface* solidSurface(int width, int height, Color4B color);

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::testing
