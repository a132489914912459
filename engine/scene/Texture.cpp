/*
 * Ties an SDL texture to its pixel size and destroys it along with the object. The handle may be
 * null: without a renderer, createFromSurface still returns a texture that carries only its size,
 * so the destructor and setFilter both test the handle first.
 */
#include "engine/scene/Texture.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(SDL_Texture* sdlTexture, int width, int height)
    : sdlTexture_(sdlTexture), width_(width), height_(height) {
    // Goes through setFilter so that SDL's scale mode agrees with filter_ from the start.
    setFilter(TextureFilter::LINEAR);
}

Texture::~Texture() {
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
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
        // With a renderer present, a failed upload gives null, not a texture without a handle.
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
