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
/// pulsing button) are left alone, and dropped after a frame in which nothing drew it. Copies
/// share a budget of bytes: a new one is made only where it fits beside those kept, the room
/// coming from copies that go unused (never from one drawn in the last frame, which would only
/// be stretched again), and a smaller budget drops the least recently drawn at once. A picture
/// whose copy does not fit is drawn as it is.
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

    /// Copies kept at most, in window-sized pictures: a level's scenery bands and blocks take
    /// some one and three quarters; what does not fit is stretched by SDL as it is drawn.
    static constexpr std::size_t WINDOWS_KEPT = 2;
    /// The budget of a 1920 x 1080 window, until the window's size is known.
    static constexpr std::size_t DEFAULT_BUDGET = WINDOWS_KEPT * 1920 * 1080 * 4;

    /// budget: bytes of the copies' pixels kept at most.
    explicit StretchCache(SDL_Renderer* sdlRenderer, std::size_t budget = DEFAULT_BUDGET);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// The copy of the key, made now if it was asked for in the last frame; nothing otherwise,
    /// or when SDL cannot make it (the picture is then drawn as it is).
    std::optional<Copy> find(const Key& key);
    /// The budget of a window of this size in pixels.
    static std::size_t budgetFor(int width, int height);
    /// Changes the budget; the least recently drawn copies are dropped until the rest fit.
    /// Call between frames.
    void setBudget(std::size_t budget);
    /// Ends a frame: copies and requests not seen in it or the one before are dropped.
    void endFrame();
    /// How many copies are kept, for tests.
    std::size_t size() const;
    /// Whether the key has a copy kept, for tests.
    bool isKept(const Key& key) const;
    /// The bytes of the copies' pixels kept, never more than the budget.
    std::size_t bytes() const { return bytes_; }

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
        /// The bytes of the copy's pixels.
        std::size_t bytes = 0;
        /// SDL could not make the copy, or it would not fit the budget even alone: the picture
        /// is drawn as it is, without asking again.
        bool cannotStretch = false;
        std::uint64_t lastFrame = 0;
    };

    /// Stretches the entry's texels into a copy of their own; false when SDL cannot.
    bool stretch(Entry& entry);
    void drop(Entry& entry);

    SDL_Renderer* sdlRenderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
