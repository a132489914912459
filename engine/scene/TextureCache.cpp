#include "engine/scene/TextureCache.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PngTexture.h"

namespace engine {

namespace {

/// Every picture the game ships is a PNG: anything else is not one of its pictures.
Texture* loadPng(const std::string& assetPath, const FileUtils::Data& bytes, SDL_Point used) {
    std::string error = "not a PNG file";
    Texture* texture = nullptr;
    if (PngTexture::isPng(bytes.data(), bytes.size())) texture = PngTexture::create(bytes.data(), bytes.size(), used, error);
    if (!texture) Log::diagnosticOnce("TEXTURE", assetPath + ": not a readable image (" + error + ")");
    return texture;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& assetPath) { return addImage(assetPath, {INT_MAX, INT_MAX}); }

Texture* TextureCache::addImage(const std::string& assetPath, SDL_Point used) {
    if (Texture* cached = getTextureForKey(assetPath)) return cached;

    auto bytes = FileUtils::getInstance().getDataFromFile(assetPath);
    if (!bytes) {
        Log::diagnosticOnce("TEXTURE", "missing image " + assetPath);
        return nullptr;
    }
    Texture* texture = loadPng(assetPath, *bytes, used);
    if (!texture) return nullptr;
    textures_[assetPath] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& assetPath) const {
    auto found = textures_.find(assetPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& assetPath) { textures_.erase(assetPath); }

void TextureCache::removeAllTextures() {
    textures_.clear();
    placeholder_.reset();
}

Texture* TextureCache::getPlaceholder() {
    if (!placeholder_) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return nullptr;
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
        placeholder_ = Texture::createFromSurface(surface);
        SDL_FreeSurface(surface);
    }
    return placeholder_.get();
}

}  // namespace engine
