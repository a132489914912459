#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

enum class TextureFilter { LINEAR, NEAREST };

/// An image on the GPU (or in the software renderer). Sizes are in pixels. Without a
/// renderer (unit tests) a texture still knows its size but draws nothing.
class Texture : public Ref {
public:
    /// Takes over the SDL texture (may be null) of the given pixel size; autoreleased.
    static Texture* create(SDL_Texture* sdlTexture, int pixelWidth, int pixelHeight);
    /// Uploads the surface through the director's renderer; null if that fails.
    static Texture* createFromSurface(SDL_Surface* surface);
    /// The format pictures are best uploaded in for this renderer: the window's own byte
    /// order on the software renderer, whose blitters are fast only there; RGBA otherwise.
    static Uint32 pixelFormatFor(SDL_Renderer* sdlRenderer);
    ~Texture() override;

    /// Keeps only the top-left `width` × `height` pixels in the SDL texture (the rest of a
    /// sheet that no frame uses); the pixel size, and so every texture coordinate, stays that
    /// of the whole picture.
    void setStoredSize(int width, int height);
    bool isCut() const { return storedWidth_ != width_ || storedHeight_ != height_; }
    /// Whether the SDL texture keeps every pixel within `used` of the top-left corner.
    bool holds(SDL_Point used) const {
        return storedWidth_ >= std::min(used.x, width_) && storedHeight_ >= std::min(used.y, height_);
    }
    /// A texture coordinate of the whole picture as one of the SDL texture, such that SDL's
    /// float product with its size comes out as the whole picture's would: the software
    /// renderer truncates that product to pick texels, so a cut texture draws the very
    /// pixels the whole one did.
    SDL_FPoint toStoredCoordinates(SDL_FPoint coordinates) const;

    SDL_Texture* getSdlTexture() const { return sdlTexture_; }
    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    /// Linear by default; nearest keeps pixel art and pixel-exact tests crisp.
    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return filter_; }

    /// The renderer that made the SDL textures is about to go, and its textures with it: a
    /// texture still alive then no longer touches its SDL texture. Returns how many were
    /// still alive, which is a fault of whoever holds them.
    static std::size_t forgetRendererTextures();

private:
    Texture(SDL_Texture* sdlTexture, int width, int height);

    SDL_Texture* sdlTexture_;
    /// Which renderer's lifetime the SDL texture belongs to.
    std::uint64_t rendererGeneration_;
    int width_;
    int height_;
    int storedWidth_;
    int storedHeight_;
    TextureFilter filter_ = TextureFilter::LINEAR;
};

}  // namespace engine
