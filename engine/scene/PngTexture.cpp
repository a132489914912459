#include "engine/scene/PngTexture.h"

#include <SDL.h>
#include <spng.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {

constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
/// Rows decoded before each upload: large enough that uploads cost little, small enough that
/// the band is a sliver of the sheet.
constexpr int BAND_ROWS = 64;
/// The largest side SDL's renderers take, and a bound on what a hostile header may ask for.
constexpr std::uint32_t LARGEST_SIDE = 16384;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

/// RGBA bytes to the ARGB8888 of a little-endian window, in place: the software renderer's
/// usual order, done in a loop the compiler vectorises (SDL_ConvertPixels goes pixel by pixel).
void swapRedAndBlue(std::uint8_t* bytes, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, bytes + 4 * i, 4);
        pixel = (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
        std::memcpy(bytes + 4 * i, &pixel, 4);
    }
}

using Decoder = std::unique_ptr<spng_ctx, ContextDeleter>;

/// A decoder over the bytes with the picture's header read, or null with the fault in `status`.
Decoder openDecoder(const void* bytes, std::size_t size, spng_ihdr& header, int& status) {
    // Every chunk's CRC still guards the compressed data, so zlib's own checksum over the same
    // bytes is skipped: a tenth of the decoding time.
    Decoder context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    status = context ? 0 : SPNG_EMEM;
    if (status == 0) status = spng_set_image_limits(context.get(), LARGEST_SIDE, LARGEST_SIDE);
    if (status == 0) status = spng_set_png_buffer(context.get(), bytes, size);
    if (status == 0) status = spng_get_ihdr(context.get(), &header);
    if (status != 0) context.reset();
    return context;
}

SDL_Renderer* directorRenderer() {
    Renderer* renderer = Director::getInstance().getRenderer();
    return renderer ? renderer->getSdlRenderer() : nullptr;
}

}  // namespace

bool PngTexture::isPng(const void* bytes, std::size_t size) {
    return size >= sizeof SIGNATURE && std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) == 0;
}

Result<Texture*> PngTexture::create(const void* bytes, std::size_t size, SDL_Point used) {
    spng_ihdr header{};
    int status = 0;
    Decoder context = openDecoder(bytes, size, header, status);
    // An interlaced picture comes in passes over the whole picture, so it is decoded whole.
    const bool interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    const int pitch = static_cast<int>(header.width) * 4;
    const int width = std::min(static_cast<int>(header.width), used.x);
    const int height = std::min(static_cast<int>(header.height), used.y);
    const int bandRows = interlaced ? static_cast<int>(header.height) : std::min(BAND_ROWS, height);
    std::vector<std::uint8_t> band;
    if (status == 0) {
        band.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(bandRows));
        status = interlaced ? spng_decode_image(context.get(), band.data(), band.size(), SPNG_FMT_RGBA8, 0)
                            : spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_PROGRESSIVE);
    }
    if (status != 0) return fail(spng_strerror(status));

    SDL_Renderer* sdlRenderer = directorRenderer();
    const Uint32 format = sdlRenderer ? Texture::pixelFormatFor(sdlRenderer) : Uint32{SDL_PIXELFORMAT_RGBA32};
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    std::vector<std::uint8_t> converted;
    const bool swapInPlace = SDL_BYTEORDER == SDL_LIL_ENDIAN && format == SDL_PIXELFORMAT_ARGB8888;
    if (sdlRenderer) {
        texture.reset(SDL_CreateTexture(sdlRenderer, format, SDL_TEXTUREACCESS_STATIC, width, height));
        if (!texture) return fail(SDL_GetError());
        if (format != SDL_PIXELFORMAT_RGBA32 && !swapInPlace) converted.resize(band.size());
    }

    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        for (int row = 0; !interlaced && row < rows && status == 0; ++row) {
            status = spng_decode_row(context.get(), band.data() + static_cast<std::size_t>(row) * pitch, pitch);
        }
        // The last row reports the end of the picture.
        if (status != 0 && status != SPNG_EOI) return fail(spng_strerror(status));
        if (!texture) continue;
        const void* pixels = band.data();
        if (swapInPlace) {
            swapRedAndBlue(band.data(), static_cast<std::size_t>(rows) * header.width);
        } else if (!converted.empty()) {
            SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32, band.data(), pitch, format, converted.data(), pitch);
            pixels = converted.data();
        }
        // Rows below the used part are never decoded, and columns beyond it never uploaded.
        const SDL_Rect rect{0, top, width, rows};
        if (SDL_UpdateTexture(texture.get(), &rect, pixels, pitch) != 0) return fail(SDL_GetError());
    }
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Texture* made = Texture::create(texture.release(), static_cast<int>(header.width), static_cast<int>(header.height));
    made->setStoredSize(width, height);
    return made;
}

Result<SDL_Surface*> PngTexture::decodeSurface(const void* bytes, std::size_t size) {
    spng_ihdr header{};
    int status = 0;
    Decoder context = openDecoder(bytes, size, header, status);
    std::size_t length = 0;
    if (status == 0) status = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &length);
    if (status != 0) return fail(spng_strerror(status));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width), static_cast<int>(header.height),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(SDL_GetError());
    // Rows of four bytes a pixel need no padding, so the surface's rows lie end to end as
    // the decoder writes them.
    assert(static_cast<std::size_t>(surface->pitch) * header.height == length);
    status = spng_decode_image(context.get(), surface->pixels, length, SPNG_FMT_RGBA8, 0);
    if (status != 0) {
        SDL_FreeSurface(surface);
        return fail(spng_strerror(status));
    }
    return surface;
}

}  // namespace engine
