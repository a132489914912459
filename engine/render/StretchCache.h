#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {

class Texture;

/// Pictures the software renderer would stretch anew every frame (a sheet drawn at the
/// screen's size of a block, the scenery's bands), stretched once by SDL itself and kept
/// while they are drawn at that size. SDL stretches a blended picture into a surface of its
/// own before blending it; a kept copy is blended unscaled, which draws the very same pixels
/// for a fraction of the work. A copy is made when a size asked for in one frame is asked for
/// again in the next, so that pictures growing or shrinking frame by frame (particles, a
/// pulsing button) are left alone, and dropped after a frame in which nothing drew it.
class StretchCache {
public:
    /// A picture's texels as drawn at another size.
    struct Key {
        const Texture* picture = nullptr;
        /// The texels in the SDL texture, as SDL's software renderer takes them from the quad.
        SDL_Rect texels{};
        /// The size on the target, in pixels.
        int width = 0;
        int height = 0;
        bool operator==(const Key& other) const;
    };

    /// A kept copy: `texture` holds the stretched texels within `kept`, the part of the key's
    /// size outside which every pixel is wholly transparent (and so draws nothing); `isOpaque`
    /// when every pixel is opaque, and then it is in the target's order without alpha, to be
    /// copied. Null `texture` when nothing of the picture shows.
    struct Copy {
        const Texture* texture = nullptr;
        SDL_Rect kept{};
        bool isOpaque = false;
    };

    explicit StretchCache(SDL_Renderer* sdlRenderer);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// The copy of the key, made now if it was asked for in the last frame; nothing otherwise,
    /// or when SDL cannot make it (the picture is then drawn as it is).
    std::optional<Copy> find(const Key& key);
    /// Ends a frame: copies and requests not seen in it or the one before are dropped.
    void endFrame();
    /// How many copies are kept, for tests.
    std::size_t size() const;

    /// SDL's pixel format of a picture without alpha that its software blitters copy fastest
    /// onto this renderer's target.
    static Uint32 opaqueFormatFor(SDL_Renderer* sdlRenderer);

private:
    struct Entry {
        Key key;
        /// Holds the picture, so that its address names no other while the entry lives.
        RefPtr<Texture> picture;
        RefPtr<Texture> copy;
        SDL_Rect kept{};
        bool isOpaque = false;
        bool isMade = false;
        /// SDL could not make the copy: the picture is drawn as it is, without asking again.
        bool cannotStretch = false;
        std::uint64_t lastFrame = 0;
    };

    /// Stretches the entry's texels into a copy of their own; false when SDL cannot.
    bool stretch(Entry& entry);

    SDL_Renderer* sdlRenderer_;
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
