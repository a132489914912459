#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace bench {

/// An offscreen window with SDL's software renderer, wired into the director so that scenes
/// draw into it at one design unit per pixel. Software rendering keeps the figures comparable
/// between a developer's machine and CI, neither of which has a GPU.
class OffscreenStage {
public:
    OffscreenStage(int width, int height) {
        // Only when unset, so a developer can still watch the sprites in a real window. The
        // offscreen window would otherwise present through a GL texture on Mesa's llvmpipe,
        // milliseconds a frame spread over every core, which measures the machine rather than
        // our drawing; SDL's plain window surface presents for free. testsprite2, started from
        // here, inherits both.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
        window_ = SDL_CreateWindow("Tavrino benchmark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
        if (!window_) fail("SDL_CreateWindow");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) fail("SDL_CreateRenderer");
        renderer_ = new engine::Renderer(sdlRenderer_);

        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(renderer_);
        director.setSurfaceSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        director.setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        director.setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    }

    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    /// Textures still held by the caller must be gone by now: they belong to the SDL renderer.
    ~OffscreenStage() {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setRenderer(nullptr);
        delete renderer_;
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Renderer* getSdlRenderer() const { return sdlRenderer_; }
    engine::Renderer& getRenderer() const { return *renderer_; }

private:
    [[noreturn]] static void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
};

/// A disc of the given colour, brightest at its centre, with a one-pixel soft rim and clear
/// corners, so every sprite really blends rather than being copied.
inline SDL_Surface* makeDiscSurface(int size, SDL_Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError());
    const float radius = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            float shade = 1.0f - 0.6f * std::fmin(distance, 1.0f);
            float coverage = std::fmax(0.0f, std::fmin(1.0f, (1.0f - distance) * radius));
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(color.r * shade), static_cast<Uint8>(color.g * shade),
                                 static_cast<Uint8>(color.b * shade), static_cast<Uint8>(255 * coverage));
        }
    }
    return surface;
}

}  // namespace bench
