/*
 * Checks PNG decoding against a gradient whose pixels are known by formula. The gradient is
 * painted into an SDL surface, encoded to PNG in memory and read back as a texture or as a
 * surface, so no picture file is needed. Broken input is made by cutting or altering the same
 * bytes. The surfaces are plain SDL ones, which the tests free themselves.
 */
#include "engine/scene/PngTexture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../support/PictureReaderCheck.h"
#include "../support/SoftwareCanvas.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

/// The readers' gradient as a surface.
SDL_Surface* gradientPicture() {
    // RGBA32 names the byte order in memory, R, G, B, A on any machine, which is why the channels
    // can be written by index below. The caller frees the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, testing::GRADIENT_WIDTH, testing::GRADIENT_HEIGHT, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through the pitch, as SDL may pad them beyond width × 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Color4B c = testing::gradientPixel(x, y);
            Uint8* p = row + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return surface;
}

// Encodes into a fixed buffer of 65536 bytes that the memory stream can't enlarge, so the picture
// has to stay small. The 0 leaves the stream open after saving: its position is then the length
// written, and must be read before the close.
std::vector<std::uint8_t> pngOf(SDL_Surface* surface) {
    std::vector<std::uint8_t> bytes(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, stream, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    return bytes;
}

TEST(PngTexture, HoldsThePicturesPixelsAndOnlyThePartAsked) {
    SDL_Surface* picture = gradientPicture();
    const std::vector<std::uint8_t> png = pngOf(picture);
    SDL_FreeSurface(picture);
    ASSERT_TRUE(PngTexture::isPng(png.data(), png.size()));
    testing::expectReadsTheGradient(PngTexture::create, png);
}

TEST(PngTexture, ABrokenPictureGivesNoTextureAndSaysWhy) {
    SDL_Surface* picture = gradientPicture();
    std::vector<std::uint8_t> png = pngOf(picture);
    SDL_FreeSurface(picture);
    testing::SoftwareCanvas canvas(24, 10);
    // The first half keeps the PNG signature, so the failure comes from the missing data.
    std::vector<std::uint8_t> cutShort(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> damaged = png;
    damaged[png.size() / 2] ^= 0xff;  // inside the picture's data: its checksum no longer holds
    for (const std::vector<std::uint8_t>& bytes : {cutShort, damaged}) {
        const Result<Texture*> texture = PngTexture::create(bytes.data(), bytes.size(), {INT_MAX, INT_MAX});
        EXPECT_FALSE(texture);
        EXPECT_FALSE(texture.error().empty());
        // The same bytes go through the second entry point, which has to report the fault on its
        // own.
        const Result<SDL_Surface*> surface = PngTexture::decodeSurface(bytes.data(), bytes.size());
        EXPECT_FALSE(surface);
        EXPECT_FALSE(surface.error().empty());
    }
}

TEST(PngTexture, DecodesAWholePictureIntoASurfaceOfItsPixels) {
    SDL_Surface* picture = gradientPicture();
    const std::vector<std::uint8_t> png = pngOf(picture);
    const Result<SDL_Surface*> surface = PngTexture::decodeSurface(png.data(), png.size());
    ASSERT_TRUE(surface) << surface.error();
    SDL_Surface* decoded = *surface;
    // The format and size are settled before the bytes are compared; the size checks are fatal
    // because a smaller surface would be read past its end.
    EXPECT_EQ(decoded->format->format, Uint32{SDL_PIXELFORMAT_RGBA32});
    ASSERT_EQ(decoded->w, picture->w);
    ASSERT_EQ(decoded->h, picture->h);
    for (int y = 0; y < picture->h; ++y) {
        const auto* expected = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        const auto* row = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
        // Each surface uses its own pitch, and only width × 4 bytes are compared, since any
        // padding after them has no defined content.
        ASSERT_EQ(std::memcmp(expected, row, static_cast<std::size_t>(picture->w) * 4), 0) << "row " << y;
    }
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace engine
