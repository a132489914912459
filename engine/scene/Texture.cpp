#include "engine/scene/Texture.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

std::uint64_t rendererGeneration = 0;
/// SDL textures of the current renderer held by textures.
std::size_t liveSdlTextures = 0;

}  // namespace

Texture::Texture(SDL_Texture* sdlTexture, int width, int height)
    : sdlTexture_(sdlTexture), rendererGeneration_(rendererGeneration), width_(width), height_(height) {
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

Texture* Texture::createFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* sdlTexture = nullptr;
    if (Renderer* renderer = Director::getInstance().getRenderer(); renderer && renderer->getSdlRenderer()) {
        sdlTexture = SDL_CreateTextureFromSurface(renderer->getSdlRenderer(), surface);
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
