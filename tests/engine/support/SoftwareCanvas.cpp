/*
 * Runs a real SDL software renderer over a surface in memory and installs it in the shared
 * Director, so that tests can read drawn pixels back. The constructor builds the surface, the SDL
 * renderer and then the Renderer, each on top of the one before; the destructor releases them in
 * reverse.
 */
#include "SoftwareCanvas.h"

#include <SDL_image.h>

#include "engine/base/Director.h"

namespace engine::testing {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    renderer_->setOutputSize(width, height);
    Director& director = Director::getInstance();
    director.setRenderer(renderer_.get());
    director.setWindowSize(Size(static_cast<float>(width), static_cast<float>(height)));
    director.setSurfaceSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

// The director lets go first, while the renderer still exists. `renderer_` is reset by hand
// because its own destructor would run only after the SDL renderer beneath it was destroyed.
SoftwareCanvas::~SoftwareCanvas() {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    director.setSurfaceSize(Size(1080, 1080));
    director.setWindowSize(Size(1080, 1080));
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

void SoftwareCanvas::drawFrame() { Director::getInstance().drawFrame(0); }

Color4B SoftwareCanvas::pixel(int x, int y) const {
    // Rows are `pitch` bytes apart, which may be more than width * 4. RGBA32 stores the bytes in
    // r, g, b, a order on any platform.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool SoftwareCanvas::savePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

// The caller owns the returned surface and must free it.
SDL_Surface* SoftwareCanvas::solidSurface(int width, int height, Color4B color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    return surface;
}

}  // namespace engine::testing
