#include "engine/scene/PngTexture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../support/SoftwareCanvas.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

/// A 24 × 10 picture whose every pixel differs: red across, green down, alpha in steps.
SDL_Surface* gradientPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 10, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            p[0] = static_cast<Uint8>(x * 10), p[1] = static_cast<Uint8>(y * 25), p[2] = 90, p[3] = static_cast<Uint8>(255 - x * 3);
        }
    }
    return surface;
}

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
    ASSERT_TRUE(PngTexture::isPng(png.data(), png.size()));
    testing::SoftwareCanvas canvas(24, 10);
    struct Case {
        SDL_Point used;
        int storedWidth, storedHeight;
    };
    for (const Case& c : {Case{{INT_MAX, INT_MAX}, 24, 10}, Case{{13, 7}, 13, 7}}) {
        SCOPED_TRACE(c.storedWidth);
        std::string error;
        RefPtr<Texture> texture = PngTexture::create(png.data(), png.size(), c.used, error);
        ASSERT_TRUE(texture) << error;
        EXPECT_EQ(texture->getPixelWidth(), 24) << "coordinates stay those of the whole picture";
        EXPECT_EQ(texture->getPixelHeight(), 10);
        EXPECT_EQ(texture->isCut(), c.storedWidth != 24);
        int width = 0, height = 0;
        SDL_QueryTexture(texture->getSdlTexture(), nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, c.storedWidth);
        EXPECT_EQ(height, c.storedHeight);
        // Copied without blending onto the canvas, every kept pixel is the picture's own.
        SDL_Renderer* sdlRenderer = canvas.renderer().getSdlRenderer();
        SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_NONE);
        const SDL_Rect kept{0, 0, width, height};
        SDL_RenderCopy(sdlRenderer, texture->getSdlTexture(), &kept, &kept);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Uint8* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
                ASSERT_EQ(canvas.pixel(x, y), Color4B(p[0], p[1], p[2], p[3])) << x << "," << y;
            }
        }
    }
    SDL_FreeSurface(picture);
}

TEST(PngTexture, ABrokenPictureGivesNoTextureAndSaysWhy) {
    SDL_Surface* picture = gradientPicture();
    std::vector<std::uint8_t> png = pngOf(picture);
    SDL_FreeSurface(picture);
    testing::SoftwareCanvas canvas(24, 10);
    std::vector<std::uint8_t> cutShort(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> damaged = png;
    damaged[png.size() / 2] ^= 0xff;  // inside the picture's data: its checksum no longer holds
    for (const std::vector<std::uint8_t>& bytes : {cutShort, damaged}) {
        std::string error;
        EXPECT_EQ(PngTexture::create(bytes.data(), bytes.size(), {INT_MAX, INT_MAX}, error), nullptr);
        EXPECT_FALSE(error.empty());
        std::string surfaceError;
        EXPECT_EQ(PngTexture::decodeSurface(bytes.data(), bytes.size(), surfaceError), nullptr);
        EXPECT_FALSE(surfaceError.empty());
    }
}

TEST(PngTexture, DecodesAWholePictureIntoASurfaceOfItsPixels) {
    SDL_Surface* picture = gradientPicture();
    const std::vector<std::uint8_t> png = pngOf(picture);
    std::string error;
    SDL_Surface* decoded = PngTexture::decodeSurface(png.data(), png.size(), error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->format->format, Uint32{SDL_PIXELFORMAT_RGBA32});
    ASSERT_EQ(decoded->w, picture->w);
    ASSERT_EQ(decoded->h, picture->h);
    for (int y = 0; y < picture->h; ++y) {
        const auto* expected = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        const auto* row = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
        ASSERT_EQ(std::memcmp(expected, row, static_cast<std::size_t>(picture->w) * 4), 0) << "row " << y;
    }
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace engine
