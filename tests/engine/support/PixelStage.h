#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SoftwareCanvas.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine::testing {

/// A running scene on a software canvas at one design unit per pixel, read back in scene
/// coordinates (y up), so a test can say "the pixel at (5, 5) of the scene is red".
class PixelStage : public ::testing::Test {
protected:
    explicit PixelStage(int width = 200, int height = 200) : canvas_(width, height), height_(height) {
        Director::getInstance().setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    ~PixelStage() override {
        Director::getInstance().setDesignResolutionSize(Director::DESIGN_RESOLUTION.width,
                                                        Director::DESIGN_RESOLUTION.height);
    }

    /// The pixel whose bottom-left corner is the scene point (x, y).
    Color4B sceneColor(int x, int y) const { return canvas_.pixel(x, height_ - 1 - y); }

    /// A texture painted pixel by pixel (x from the left, y down from the top, as in an image),
    /// sampled nearest so tests can tell every texel apart.
    static Texture* paintTexture(int width, int height, const std::function<Color4B(int x, int y)>& paint) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                Color4B c = paint(x, y);
                row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
            }
        }
        Texture* texture = Texture::createFromSurface(surface);
        SDL_FreeSurface(surface);
        texture->setFilter(TextureFilter::NEAREST);
        return texture;
    }

    SoftwareCanvas canvas_;
    int height_;
    Scene* scene_ = nullptr;
};

inline constexpr Color4B RED{255, 0, 0, 255};
inline constexpr Color4B GREEN{0, 255, 0, 255};
inline constexpr Color4B BLUE{0, 0, 255, 255};
inline constexpr Color4B YELLOW{255, 255, 0, 255};
inline constexpr Color4B MAGENTA{255, 0, 255, 255};
inline constexpr Color4B WHITE{255, 255, 255, 255};
inline constexpr Color4B BLACK{0, 0, 0, 255};

}  // namespace engine::testing
