#include "engine/scene/TextureCache.h"

#include <SDL_image.h>

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DecodedPicture.h"
#include "engine/scene/PngTexture.h"

namespace engine {

namespace {

Texture* loadPng(const std::string& assetPath, const FileUtils::Data& bytes, SDL_Point used) {
    std::string error;
    Texture* texture = PngTexture::create(bytes.data(), bytes.size(), used, error);
    if (!texture) Log::diagnosticOnce("TEXTURE", assetPath + ": not a readable image (" + error + ")");
    return texture;
}

/// Pictures in another format go through SDL_image's decoded surface.
Texture* loadOther(const std::string& assetPath, const FileUtils::Data& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        Log::diagnosticOnce("TEXTURE", assetPath + ": not a readable image (" + IMG_GetError() + ")");
        return nullptr;
    }
    Texture* texture = Texture::createFromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) Log::diagnosticOnce("TEXTURE", assetPath + ": cannot upload (" + SDL_GetError() + ")");
    return texture;
}

/// The picture's decoded copy, when one lies beside its PNG; a broken copy is named and left
/// for the PNG.
Texture* loadDecodedCopy(const std::string& assetPath, SDL_Point used) {
    const std::string copyPath = DecodedPicture::pathFor(assetPath);
    auto bytes = copyPath.empty() ? std::nullopt : FileUtils::getInstance().getDataFromFile(copyPath);
    if (!bytes) return nullptr;
    std::string error;
    Texture* texture = DecodedPicture::create(bytes->data(), bytes->size(), used, error);
    if (!texture) Log::diagnosticOnce("TEXTURE", copyPath + ": " + error + ", the PNG is read instead");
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
    if (Texture* decoded = loadDecodedCopy(assetPath, used)) {
        textures_[assetPath] = decoded;
        return decoded;
    }

    auto bytes = FileUtils::getInstance().getDataFromFile(assetPath);
    if (!bytes) {
        Log::diagnosticOnce("TEXTURE", "missing image " + assetPath);
        return nullptr;
    }
    Texture* texture = PngTexture::isPng(bytes->data(), bytes->size()) ? loadPng(assetPath, *bytes, used) : loadOther(assetPath, *bytes);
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
