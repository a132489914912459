#include "engine/render/StretchCache.h"

#include <algorithm>

#include "engine/scene/Texture.h"

namespace engine {

namespace {

/// SDL stretches by 16-bit sizes at most.
constexpr int LARGEST_SIDE = 0xFFFF;

/// The source's blend mode and modulation, put back once its texels are stretched.
class PlainCopyOf {
public:
    explicit PlainCopyOf(SDL_Texture* texture) : texture_(texture) {
        SDL_GetTextureBlendMode(texture_, &blend_);
        SDL_GetTextureColorMod(texture_, &red_, &green_, &blue_);
        SDL_GetTextureAlphaMod(texture_, &alpha_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
    }
    ~PlainCopyOf() {
        SDL_SetTextureBlendMode(texture_, blend_);
        SDL_SetTextureColorMod(texture_, red_, green_, blue_);
        SDL_SetTextureAlphaMod(texture_, alpha_);
    }
    PlainCopyOf(const PlainCopyOf&) = delete;
    PlainCopyOf& operator=(const PlainCopyOf&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    Uint8 red_ = 255, green_ = 255, blue_ = 255, alpha_ = 255;
};

bool everyPixelOpaque(const std::vector<Uint32>& pixels, Uint32 format) {
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout) return false;
    const Uint32 alpha = layout->Amask;
    SDL_FreeFormat(layout);
    return std::all_of(pixels.begin(), pixels.end(), [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; });
}

}  // namespace

bool StretchCache::Key::operator==(const Key& other) const {
    return picture == other.picture && texels.x == other.texels.x && texels.y == other.texels.y &&
           texels.w == other.texels.w && texels.h == other.texels.h && width == other.width && height == other.height;
}

StretchCache::StretchCache(SDL_Renderer* sdlRenderer) : sdlRenderer_(sdlRenderer) {}

StretchCache::~StretchCache() = default;

std::size_t StretchCache::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.copy; }));
}

Uint32 StretchCache::opaqueFormatFor(SDL_Renderer* sdlRenderer) {
    return Texture::pixelFormatFor(sdlRenderer) == SDL_PIXELFORMAT_ABGR8888 ? Uint32{SDL_PIXELFORMAT_BGR888}
                                                                            : Uint32{SDL_PIXELFORMAT_RGB888};
}

std::optional<StretchCache::Copy> StretchCache::find(const Key& key) {
    if (!sdlRenderer_ || !key.picture || !key.picture->getSdlTexture() || key.width <= 0 || key.height <= 0 ||
        key.width > LARGEST_SIDE || key.height > LARGEST_SIDE) {
        return std::nullopt;
    }
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
    if (found == entries_.end()) {
        // Holding the picture changes none of its pixels; it only keeps its address its own.
        entries_.push_back({key, RefPtr<Texture>(const_cast<Texture*>(key.picture)), nullptr, false, false, frame_});
        return std::nullopt;
    }
    found->lastFrame = frame_;
    if (found->cannotStretch) return std::nullopt;
    if (!found->copy && !stretch(*found)) {
        found->cannotStretch = true;
        return std::nullopt;
    }
    return Copy{found->copy.get(), found->isOpaque};
}

void StretchCache::endFrame() {
    std::erase_if(entries_, [this](const Entry& entry) { return entry.lastFrame < frame_; });
    ++frame_;
}

bool StretchCache::stretch(Entry& entry) {
    const Key& key = entry.key;
    SDL_Texture* source = key.picture->getSdlTexture();
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return false;
    // The source's own format, as the surface SDL would stretch it into for a frame.
    SDL_Texture* stretched = SDL_CreateTexture(sdlRenderer_, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!stretched) return false;
    std::vector<Uint32> pixels(static_cast<std::size_t>(key.width) * key.height);
    SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer_);
    bool drawn = false;
    {
        PlainCopyOf plain(source);
        drawn = SDL_SetRenderTarget(sdlRenderer_, stretched) == 0 &&
                SDL_RenderCopy(sdlRenderer_, source, &key.texels, nullptr) == 0 &&
                SDL_RenderReadPixels(sdlRenderer_, nullptr, format, pixels.data(), key.width * 4) == 0;
        SDL_SetRenderTarget(sdlRenderer_, target);
    }
    if (!drawn || SDL_BYTESPERPIXEL(format) != 4) {
        SDL_DestroyTexture(stretched);
        return false;
    }
    entry.isOpaque = everyPixelOpaque(pixels, format);
    if (entry.isOpaque) {
        // Copied, not blended: in the target's own order SDL copies it row by row.
        const Uint32 opaque = opaqueFormatFor(sdlRenderer_);
        SDL_Texture* copy = SDL_CreateTexture(sdlRenderer_, opaque, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
        void* copyPixels = nullptr;
        int pitch = 0;
        bool converted = copy && SDL_LockTexture(copy, nullptr, &copyPixels, &pitch) == 0;
        if (converted) {
            converted = SDL_ConvertPixels(key.width, key.height, format, pixels.data(), key.width * 4, opaque, copyPixels,
                                          pitch) == 0;
            SDL_UnlockTexture(copy);
        }
        if (converted) {
            SDL_DestroyTexture(stretched);
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
            entry.copy = Texture::create(copy, key.width, key.height);
            return true;
        }
        if (copy) SDL_DestroyTexture(copy);
        entry.isOpaque = false;
    }
    SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
    entry.copy = Texture::create(stretched, key.width, key.height);
    return true;
}

}  // namespace engine
