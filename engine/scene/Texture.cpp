#include "engine/scene/Texture.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

std::uint64_t rendererGeneration = 0;
/// SDL textures of the current renderer held by textures.
std::size_t liveSdlTextures = 0;

}  // namespace

Texture::Texture(SDL_Texture* sdlTexture, int width, int height)
    : sdlTexture_(sdlTexture),
      rendererGeneration_(rendererGeneration),
      width_(width),
      height_(height),
      storedWidth_(width),
      storedHeight_(height) {
    if (sdlTexture_) ++liveSdlTextures;
    setFilter(TextureFilter::LINEAR);
}

Texture::~Texture() {
    // SDL frees a renderer's textures with it; touching one afterwards reads freed memory.
    if (sdlTexture_ && rendererGeneration_ == rendererGeneration) {
        SDL_DestroyTexture(sdlTexture_);
        --liveSdlTextures;
    }
}

std::size_t Texture::forgetRendererTextures() {
    std::size_t left = liveSdlTextures;
    liveSdlTextures = 0;
    ++rendererGeneration;
    return left;
}

Texture* Texture::create(SDL_Texture* sdlTexture, int pixelWidth, int pixelHeight) {
    auto* texture = new Texture(sdlTexture, pixelWidth, pixelHeight);
    texture->autorelease();
    return texture;
}

namespace {

/// The coordinate of a texture `stored` texels across whose float product with `stored` is that
/// of `coordinate` with `whole`, or failing that the nearest one below the same whole texel: the
/// product lies within a few floats of the quotient.
float storedCoordinate(float coordinate, int whole, int stored) {
    const float product = coordinate * static_cast<float>(whole);
    const float quotient = product / static_cast<float>(stored);
    float candidate = quotient;
    float best = quotient;
    float bestGap = INFINITY;
    for (int i = 0; i < 8; ++i) candidate = std::nextafter(candidate, -INFINITY);
    for (int i = 0; i < 17; ++i, candidate = std::nextafter(candidate, INFINITY)) {
        const float made = candidate * static_cast<float>(stored);
        if (made == product) return candidate;
        const float gap = std::abs(made - product);
        if (std::floor(made) == std::floor(product) && gap < bestGap) {
            best = candidate;
            bestGap = gap;
        }
    }
    return best;
}

/// The software renderer's pixel format with alpha, or unknown for another renderer. Pictures
/// kept in the window's own byte order are copied by SDL's fast blitters; any other order goes
/// through a per-pixel conversion on every copy, every frame.
Uint32 softwarePixelFormat(SDL_Renderer* sdlRenderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    SDL_Window* window = SDL_RenderGetWindow(sdlRenderer);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    switch (windowFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_UNKNOWN;
    }
}

/// Converts the surface straight into a texture of the given format: the texture's own pixel
/// store is the only copy made, so a large sheet is never held three times over.
SDL_Texture* createConverted(SDL_Renderer* sdlRenderer, SDL_Surface* surface, Uint32 format) {
    SDL_Texture* texture = SDL_CreateTexture(sdlRenderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool converted = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (converted) {
        converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                      surface->pitch, format, pixels, pitch) == 0;
        SDL_UnlockTexture(texture);
    }
    if (!converted) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

void Texture::setStoredSize(int width, int height) {
    storedWidth_ = width;
    storedHeight_ = height;
}

SDL_FPoint Texture::toStoredCoordinates(SDL_FPoint coordinates) const {
    return {storedCoordinate(coordinates.x, width_, storedWidth_), storedCoordinate(coordinates.y, height_, storedHeight_)};
}

Uint32 Texture::pixelFormatFor(SDL_Renderer* sdlRenderer) {
    const Uint32 format = softwarePixelFormat(sdlRenderer);
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGBA32} : format;
}

Texture* Texture::createFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* sdlTexture = nullptr;
    if (Renderer* renderer = Director::getInstance().getRenderer(); renderer && renderer->getSdlRenderer()) {
        SDL_Renderer* sdlRenderer = renderer->getSdlRenderer();
        const Uint32 format = softwarePixelFormat(sdlRenderer);
        if (format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
            sdlTexture = createConverted(sdlRenderer, surface, format);
        }
        if (!sdlTexture) sdlTexture = SDL_CreateTextureFromSurface(sdlRenderer, surface);
        if (!sdlTexture) return nullptr;
    }
    return create(sdlTexture, surface->w, surface->h);
}

void Texture::setFilter(TextureFilter filter) {
    filter_ = filter;
    if (sdlTexture_) {
        SDL_SetTextureScaleMode(sdlTexture_, filter == TextureFilter::LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

}  // namespace engine
