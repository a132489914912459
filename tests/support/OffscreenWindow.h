/*
 * Builds a hidden SDL window, a software renderer for it and the engine's renderer on top, then
 * hands that to the director, so that frames drawn through the director can be read back or saved.
 * A failed step skips the ones that depend on it and shows only in isOpen(). The director is
 * shared, so keep one window alive at a time: destroying either of two would leave the director
 * without a renderer.
 */
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/TextContrast.h"

namespace Tavrino::testing {

/// An offscreen window with the software renderer, installed as the director's renderer.
class OffscreenWindow {
public:
    OffscreenWindow(int width, int height) {
        // Drawn in software, as the game's headless runs are: no emulated OpenGL surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL counts these calls per subsystem; the destructor's SDL_QuitSubSystem balances this
        // one.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("level", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (sdlRenderer_) {
            renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
            renderer_->setOutputSize(width, height);
            engine::Director::getInstance().setRenderer(renderer_.get());
        }
    }
    ~OffscreenWindow() {
        // Teardown order matters: the director was given a raw pointer and must drop it before the
        // engine's renderer dies, and that goes before the SDL renderer it was built on.
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setRenderer(nullptr);
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    engine::Result<> save(const std::string& path) const { return engine::saveScreenshot(sdlRenderer_, path); }
    /// What the last frame drew; an empty picture when it cannot be read.
    Picture read() const {
        Picture picture;
        if (!sdlRenderer_ || SDL_GetRendererOutputSize(sdlRenderer_, &picture.width, &picture.height) != 0) return {};
        // Four bytes per pixel, so 1920 x 1080 needs 8,294,400. The buffer must have its full size
        // before SDL writes into it.
        picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
        if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4) != 0)
            return {};
        return picture;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace Tavrino::testing
