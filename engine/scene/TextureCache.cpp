#include "engine/scene/TextureCache.h"

#include <climits>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DecodedPicture.h"
#include "engine/scene/PngTexture.h"

namespace engine {

namespace {

/// The game's pictures: PNG, and the decoded copies of what the first frame shows; anything
/// else is not one of its pictures.
Texture* readPicture(const std::string& assetPath, const FileUtils::Data& bytes, SDL_Point used) {
    Result<Texture*> texture = fail("neither a PNG file nor a decoded picture");
    if (PngTexture::isPng(bytes.data(), bytes.size())) {
        texture = PngTexture::create(bytes.data(), bytes.size(), used);
    } else if (DecodedPicture::isDecodedPicture(bytes.data(), bytes.size())) {
        texture = DecodedPicture::create(bytes.data(), bytes.size(), used);
    }
    if (!texture) {
        Log::diagnosticOnce("TEXTURE", assetPath + ": not a readable image (" + texture.error() + ")");
        return nullptr;
    }
    return *texture;
}

/// The decoded copy the asset build ships beside a small PNG: "x.pixels" for "x.png".
std::string decodedCopyOf(const std::string& assetPath) {
    constexpr std::string_view PNG = ".png";
    if (!assetPath.ends_with(PNG)) return {};
    return assetPath.substr(0, assetPath.size() - PNG.size()) + ".pixels";
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    // Never deleted, so static destruction at exit does not release the textures.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& assetPath) { return addImage(assetPath, {INT_MAX, INT_MAX}); }

Texture* TextureCache::addImage(const std::string& assetPath, SDL_Point used) {
    // A sheet kept cut for its frames is read again, whole, for a caller who needs more of it.
    if (Texture* cached = getTextureForKey(assetPath); cached && cached->holds(used)) return cached;

    FileUtils& files = FileUtils::getInstance();
    // The same pixels as the PNG's, without the decoding: a level's first frame shows dozens.
    const std::string copy = decodedCopyOf(assetPath);
    const std::string& source = !copy.empty() && files.isFileExist(copy) ? copy : assetPath;
    auto bytes = files.getDataFromFile(source);
    if (!bytes) {
        Log::diagnosticOnce("TEXTURE", "missing image " + assetPath);
        return nullptr;
    }
    Texture* texture = readPicture(source, *bytes, used);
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
    // A failed creation leaves this null, so a later call tries again.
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
