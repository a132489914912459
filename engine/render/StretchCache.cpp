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

Uint32 alphaMaskOf(Uint32 format) {
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout) return 0;
    const Uint32 alpha = layout->Amask;
    SDL_FreeFormat(layout);
    return alpha;
}

/// The smallest rectangle outside which every pixel is wholly transparent; empty when all are.
SDL_Rect visiblePart(const std::vector<Uint32>& pixels, int width, int height, Uint32 alpha) {
    if (!alpha) return {0, 0, width, height};
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        const Uint32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (!(row[x] & alpha)) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
}

/// The most bytes a copy of the key takes: the whole size, before its clear margins are cut.
std::size_t wholeBytesOf(const StretchCache::Key& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

}  // namespace

bool StretchCache::Key::operator==(const Key& other) const {
    return picture == other.picture && texels.x == other.texels.x && texels.y == other.texels.y &&
           texels.w == other.texels.w && texels.h == other.texels.h && width == other.width && height == other.height;
}

StretchCache::StretchCache(SDL_Renderer* sdlRenderer, std::size_t budget) : sdlRenderer_(sdlRenderer), budget_(budget) {}

StretchCache::~StretchCache() = default;

std::size_t StretchCache::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.isMade; }));
}

bool StretchCache::isKept(const Key& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.isMade && entry.key == key; });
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
        Entry entry;
        entry.key = key;
        entry.picture = const_cast<Texture*>(key.picture);
        entry.lastFrame = frame_;
        entries_.push_back(std::move(entry));
        return std::nullopt;
    }
    const bool askedBefore = found->lastFrame < frame_;
    found->lastFrame = frame_;
    if (found->cannotStretch || (!found->isMade && !askedBefore)) return std::nullopt;
    if (!found->isMade) {
        // Room is made for the whole size, which SDL's stretch fills; only what is kept of it
        // counts afterwards.
        const std::size_t needed = wholeBytesOf(key);
        if (needed > budget_) {
            found->cannotStretch = true;
            return std::nullopt;
        }
        // Copies drawn in the last frame are not taken away for it: the room comes from those
        // that go unused in a frame, dropped at its end.
        if (bytes_ + needed > budget_) return std::nullopt;
        if (!stretch(*found)) {
            found->cannotStretch = true;
            return std::nullopt;
        }
        bytes_ += found->bytes;
    }
    return Copy{found->copy.get(), found->kept, found->isOpaque};
}

std::size_t StretchCache::budgetFor(int width, int height) {
    return WINDOWS_KEPT * static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
}

void StretchCache::setBudget(std::size_t budget) {
    budget_ = budget;
    while (bytes_ > budget_) {
        Entry* oldest = nullptr;
        for (Entry& entry : entries_) {
            if (entry.isMade && entry.bytes > 0 && (!oldest || entry.lastFrame < oldest->lastFrame)) oldest = &entry;
        }
        drop(*oldest);
    }
}

void StretchCache::drop(Entry& entry) {
    bytes_ -= entry.bytes;
    entry.bytes = 0;
    entry.copy.reset();
    entry.isMade = false;
    // A dropped copy is asked for anew, as a new size is: made again if drawn in the next frame.
    entry.lastFrame = frame_;
}

void StretchCache::endFrame() {
    std::erase_if(entries_, [this](Entry& entry) {
        if (entry.lastFrame >= frame_) return false;
        bytes_ -= entry.bytes;
        return true;
    });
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
    SDL_DestroyTexture(stretched);
    if (!drawn || SDL_BYTESPERPIXEL(format) != 4) return false;
    const Uint32 alpha = alphaMaskOf(format);
    entry.kept = visiblePart(pixels, key.width, key.height, alpha);
    entry.isMade = true;
    if (entry.kept.w == 0) return true;
    entry.isOpaque = std::all_of(pixels.begin(), pixels.end(), [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; });
    // An opaque copy is copied, not blended: in the target's own order SDL copies it row by row.
    const Uint32 copyFormat = entry.isOpaque ? opaqueFormatFor(sdlRenderer_) : format;
    SDL_Texture* copy = SDL_CreateTexture(sdlRenderer_, copyFormat, SDL_TEXTUREACCESS_STREAMING, entry.kept.w, entry.kept.h);
    void* copyPixels = nullptr;
    int pitch = 0;
    bool converted = copy && SDL_LockTexture(copy, nullptr, &copyPixels, &pitch) == 0;
    if (converted) {
        const Uint32* first = pixels.data() + static_cast<std::size_t>(entry.kept.y) * key.width + entry.kept.x;
        converted = SDL_ConvertPixels(entry.kept.w, entry.kept.h, format, first, key.width * 4, copyFormat, copyPixels,
                                      pitch) == 0;
        SDL_UnlockTexture(copy);
    }
    if (!converted) {
        if (copy) SDL_DestroyTexture(copy);
        entry.isMade = false;
        return false;
    }
    SDL_SetTextureBlendMode(copy, entry.isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    entry.copy = Texture::create(copy, entry.kept.w, entry.kept.h);
    entry.bytes = static_cast<std::size_t>(entry.kept.w) * static_cast<std::size_t>(entry.kept.h) * 4;
    return true;
}

}  // namespace engine
