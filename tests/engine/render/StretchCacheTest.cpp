/*
 * Checks that drawing from a kept, stretched copy of a texture gives the very pixels SDL's own
 * stretch gives, and that the copies come, stay and go as their use and the byte budget demand.
 * The first part goes through the renderer, drawing one picture for a single frame and for three
 * and comparing the two canvases. The rest drives the cache by hand, with find() standing for a
 * draw and endFrame() for the passing of a frame. Pictures are released and the autorelease pool
 * drained while the canvas, and so its SDL renderer, still stands.
 */
#include "engine/render/StretchCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../support/SoftwareCanvas.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

using testing::SoftwareCanvas;

// The largest quad drawn here, 47 x 29 from (3, 5), ends at (50, 34), so the canvas holds it whole
// with ground on all sides.
constexpr int SIDE = 64;

/// A 20 x 12 picture whose every texel differs from its neighbours, with alpha from `alpha`
/// at the left to 255 at the right, inside a wholly transparent frame `clearBorder` texels wide.
RefPtr<Texture> rampPicture(Uint8 alpha, int clearBorder = 0) {
    SDL_Surface* surface = SoftwareCanvas::solidSurface(20, 12, Color4B(0, 0, 0, 255));
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // The distance to the nearest edge decides. A border of 3 leaves x 3..16 and y 3..8
            // showing; no texel lies more than 5 from an edge, so a border of 10 clears the whole
            // picture.
            const bool clear = std::min({x, y, surface->w - 1 - x, surface->h - 1 - y}) < clearBorder;
            // With alpha 40 the ramp gives 40 at x = 0, 153 at x = 10 and 255 at x = 19; with
            // alpha 255 it is 255 throughout.
            const auto a = clear ? Uint8{0} : static_cast<Uint8>(alpha + (255 - alpha) * x / (surface->w - 1));
            // Indexing by width takes the rows to be packed 32-bit pixels. The colours stay within
            // a byte: 19 * 12 = 228 and 11 * 20 = 220.
            static_cast<Uint32*>(surface->pixels)[y * surface->w + x] =
                SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 12), static_cast<Uint8>(y * 20), 90, a);
        }
    }
    RefPtr<Texture> picture = Texture::createFromSurface(surface);
    // The surface stays ours after the texture is made from it, so it is freed here.
    SDL_FreeSurface(surface);
    return picture;
}

/// Draws the picture stretched over (3, 5)..(3 + width, 5 + height) for `frames` frames.
void drawStretched(SoftwareCanvas& canvas, const Texture* picture, int width, int height, SDL_Color color, int frames) {
    Renderer& renderer = canvas.renderer();
    const float left = 3, top = 5, right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    const SDL_FPoint corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // Listed in the order of the corners: v is 1 along the bottom edge and 0 along the top, which
    // keeps the picture upright.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Every round draws the same ground and quad, so canvases given different frame counts may
    // differ only by where the stretched pixels came from.
    for (int frame = 0; frame < frames; ++frame) {
        renderer.beginFrame(Color4B(30, 60, 200, 255));
        renderer.drawQuad(picture, BlendMode::NORMAL, corners, uv, color);
        renderer.endFrame();
    }
}

// Counts a pixel once however many of its channels differ. Both canvases must be at least SIDE
// pixels each way.
int differingPixels(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int differing = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    }
    return differing;
}

TEST(StretchCache, DrawsFromItsCopyTheVeryPixelsSdlStretchesItself) {
    struct Case {
        const char* name;
        Uint8 leftAlpha;
        int clearBorder;
        SDL_Color color;
        int width, height;
    };
    // Widths and heights are no whole multiples of 20 x 12, so the stretch has to pick or blend
    // texels unevenly, where a copy could most easily differ from a direct draw.
    const Case cases[] = {
        {"opaque, shrunk", 255, 0, {255, 255, 255, 255}, 13, 7},
        {"opaque, blown up", 255, 0, {255, 255, 255, 255}, 47, 29},
        {"translucent", 40, 0, {255, 255, 255, 255}, 31, 17},
        {"opaque, faded", 255, 0, {255, 255, 255, 128}, 31, 17},
        {"translucent, tinted", 40, 0, {200, 120, 255, 255}, 31, 17},
        {"in a clear frame", 255, 3, {255, 255, 255, 255}, 47, 29},
        {"wholly clear", 255, 10, {255, 255, 255, 255}, 47, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame drawn the first time the size is asked for is SDL's own stretch.
        SoftwareCanvas fresh(SIDE, SIDE);
        RefPtr<Texture> picture = rampPicture(c.leftAlpha, c.clearBorder);
        drawStretched(fresh, picture.get(), c.width, c.height, c.color, 1);

        // Three frames suffice: the size is new in the first, asked for again in the second and
        // drawn once more in the third.
        SoftwareCanvas cached(SIDE, SIDE);
        // An SDL texture belongs to one renderer, so the second canvas needs a picture of its own,
        // made after it.
        RefPtr<Texture> same = rampPicture(c.leftAlpha, c.clearBorder);
        drawStretched(cached, same.get(), c.width, c.height, c.color, 3);
        EXPECT_EQ(differingPixels(fresh, cached), 0);
        // Both canvases live until the end of the round, so the textures go before their renderers
        // do.
        picture.reset();
        same.reset();
        AutoreleasePool::getInstance().drain();
    }
}

TEST(StretchCache, CopiesASizeAskedForTwiceAndDropsItAfterAFrameWithoutIt) {
    SoftwareCanvas canvas(SIDE, SIDE);
    {
        StretchCache cache(canvas.renderer().getSdlRenderer());
        RefPtr<Texture> picture = rampPicture(255);
        const StretchCache::Key key{picture.get(), SDL_Rect{0, 0, 20, 12}, 13, 7};
        EXPECT_FALSE(cache.find(key)) << "asked for once";
        cache.endFrame();
        EXPECT_TRUE(cache.find(key)) << "asked for again in the next frame";
        EXPECT_EQ(cache.size(), 1u);
        // Four bytes for each texel of the stretched size, not of the source: 13 * 7 * 4 = 364.
        EXPECT_EQ(cache.bytes(), 13u * 7u * 4u);
        cache.endFrame();
        EXPECT_TRUE(cache.find(key)) << "kept while drawn";
        // This call ends the frame that drew the copy, so the copy survives it; the next one ends
        // a frame without a find() and drops it.
        cache.endFrame();
        cache.endFrame();
        EXPECT_EQ(cache.size(), 0u) << "a frame without it";
        EXPECT_EQ(cache.bytes(), 0u);
        StretchCache::Key growing = key;
        // The widths run 13, 14, 15, 16. The first is the key just dropped, so its earlier use
        // must be forgotten along with its copy.
        for (int frame = 0; frame < 4; ++frame, ++growing.width) {
            EXPECT_FALSE(cache.find(growing)) << "a size of its own each frame";
            cache.endFrame();
        }
        AutoreleasePool::getInstance().drain();
    }
}

TEST(StretchCache, KeepsItsCopiesWithinItsBudget) {
    SoftwareCanvas canvas(SIDE, SIDE);
    RefPtr<Texture> picture = rampPicture(255);
    // Three sizes of 13 x 7 texels (364 bytes each), asked for frame by frame in this order.
    const StretchCache::Key a{picture.get(), SDL_Rect{0, 0, 20, 12}, 13, 7};
    const StretchCache::Key b{picture.get(), SDL_Rect{0, 0, 20, 12}, 7, 13};
    // As large as the first key when stretched, but taken from the left half of the picture: the
    // source part alone must tell the two apart.
    const StretchCache::Key c{picture.get(), SDL_Rect{0, 0, 10, 12}, 13, 7};
    struct Case {
        const char* name;
        std::size_t budget;
        /// The keys drawn in each frame.
        std::vector<std::vector<const StretchCache::Key*>> frames;
        /// Whether each key has a copy kept after those frames.
        bool aKept, bKept, cKept;
    };
    // In the second case the first key goes at the end of frame three, its first frame unused, and
    // frame four copies the third key into the freed 364 bytes. In the third case the first key is
    // drawn before the third key in each frame, so its copy may not be pushed out. The last budget
    // is one byte short of a single copy.
    const Case cases[] = {
        {"all fit", 3 * 364, {{&a, &b, &c}, {&a, &b, &c}}, true, true, true},
        {"one gone unused makes room", 2 * 364, {{&a, &b}, {&a, &b}, {&b, &c}, {&b, &c}}, false, true, true},
        {"one drawn in the frame stays", 364, {{&a, &c}, {&a, &c}, {&a, &c}}, true, false, false},
        {"too large for the whole budget", 363, {{&a}, {&a}, {&a}}, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StretchCache cache(canvas.renderer().getSdlRenderer(), test.budget);
        for (const auto& frame : test.frames) {
            for (const StretchCache::Key* key : frame) {
                (void)cache.find(*key);
                // Checked after each find(), because a copy made in mid-frame must not exceed the
                // budget even for a moment between calls.
                EXPECT_LE(cache.bytes(), test.budget);
            }
            cache.endFrame();
        }
        EXPECT_EQ(cache.isKept(a), test.aKept);
        EXPECT_EQ(cache.isKept(b), test.bKept);
        EXPECT_EQ(cache.isKept(c), test.cKept);
    }
    picture.reset();
    AutoreleasePool::getInstance().drain();
}

TEST(StretchCache, ASmallerBudgetDropsTheLeastRecentlyDrawnCopiesAtOnce) {
    SoftwareCanvas canvas(SIDE, SIDE);
    RefPtr<Texture> picture = rampPicture(255);
    const StretchCache::Key a{picture.get(), SDL_Rect{0, 0, 20, 12}, 13, 7};
    const StretchCache::Key b{picture.get(), SDL_Rect{0, 0, 20, 12}, 7, 13};
    StretchCache cache(canvas.renderer().getSdlRenderer(), 2 * 364);
    for (int frame = 0; frame < 2; ++frame) {
        (void)cache.find(a);
        (void)cache.find(b);
        cache.endFrame();
    }
    (void)cache.find(b);
    // The first key was last drawn a frame earlier than the second, so it is the one to go, and
    // without waiting for endFrame().
    cache.setBudget(364);
    EXPECT_FALSE(cache.isKept(a));
    EXPECT_TRUE(cache.isKept(b));
    cache.setBudget(0);
    EXPECT_EQ(cache.bytes(), 0u) << "even one drawn in the frame";
    EXPECT_EQ(StretchCache::budgetFor(1920, 1080), StretchCache::DEFAULT_BUDGET);
    picture.reset();
    AutoreleasePool::getInstance().drain();
}

TEST(StretchCache, KnowsACopyOpaqueFromItsPixels) {
    SoftwareCanvas canvas(SIDE, SIDE);
    {
        StretchCache cache(canvas.renderer().getSdlRenderer());
        // Starting from 254 the ramp is 254 up to x = 18 and 255 in the last column: the least
        // transparency there can be must already count as not opaque.
        for (Uint8 alpha : {Uint8{255}, Uint8{254}}) {
            SCOPED_TRACE(static_cast<int>(alpha));
            RefPtr<Texture> picture = rampPicture(alpha);
            const StretchCache::Key key{picture.get(), SDL_Rect{0, 0, 20, 12}, 33, 9};
            EXPECT_FALSE(cache.find(key));
            // Two requests within one frame do not earn a copy; the second has to come in a later
            // frame.
            EXPECT_FALSE(cache.find(key)) << "twice in one frame";
            cache.endFrame();
            const std::optional<StretchCache::Copy> copy = cache.find(key);
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->isOpaque, alpha == 255);
            EXPECT_EQ(copy->texture->getPixelWidth(), 33);
        }
        RefPtr<Texture> framed = rampPicture(255, 2);
        // Twice the picture's size, so the clear frame of 2 texels becomes about 4 pixels on each
        // side.
        const StretchCache::Key key{framed.get(), SDL_Rect{0, 0, 20, 12}, 40, 24};
        EXPECT_FALSE(cache.find(key));
        cache.endFrame();
        const std::optional<StretchCache::Copy> copy = cache.find(key);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->isOpaque) << "its frame is clear";
        EXPECT_GT(copy->kept.x, 0);
        EXPECT_LT(copy->kept.x + copy->kept.w, 40) << "only the part that shows is kept";
        // The texture holds the kept part alone, so whoever draws it has to shift it by the offset
        // in kept.
        EXPECT_EQ(copy->texture->getPixelWidth(), copy->kept.w);
        AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
}  // namespace engine
