/*
 * Turns the bytes of an uncompressed picture file into a texture: the header is checked, then the
 * rows are uploaded straight from the file's buffer. The texture is given two sizes, the full one
 * from the header and the stored one that was uploaded.
 */
#include "engine/scene/DecodedPicture.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {

// Put together byte by byte, so the host's byte order and the pointer's alignment do not matter:
// 1C 02 00 00 gives 0x21C, or 540.
std::uint32_t readLittleEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

}  // namespace

bool DecodedPicture::isDecodedPicture(const void* bytes, std::size_t size) {
    return size >= sizeof MAGIC && std::memcmp(bytes, MAGIC, sizeof MAGIC) == 0;
}

Result<Texture*> DecodedPicture::create(const void* bytes, std::size_t size, SDL_Point used) {
    const auto* file = static_cast<const std::uint8_t*>(bytes);
    if (size < HEADER_SIZE || !isDecodedPicture(bytes, size)) return fail("not a decoded picture");
    const std::uint32_t width = readLittleEndian(file + 8), height = readLittleEndian(file + 12);
    if (width == 0 || height == 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
        return fail("a decoded picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    const std::size_t pitch = std::size_t{width} * 4;
    // The subtraction cannot wrap, as the size is at least HEADER_SIZE by now. A 540 x 540 picture
    // needs 2160 * 540 = 1166400 bytes here.
    if (size - HEADER_SIZE != pitch * height) return fail("a decoded picture cut short or too long");
    const int storedWidth = std::min(static_cast<int>(width), used.x);
    const int storedHeight = std::min(static_cast<int>(height), used.y);

    SDL_Texture* sdlTexture = nullptr;
    Renderer* renderer = Director::getInstance().getRenderer();
    if (SDL_Renderer* sdlRenderer = renderer ? renderer->getSdlRenderer() : nullptr) {
        sdlTexture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, storedWidth,
                                       storedHeight);
        const SDL_Rect rect{0, 0, storedWidth, storedHeight};
        // The pitch is the file's full row, so columns beyond storedWidth are stepped over.
        if (!sdlTexture || SDL_UpdateTexture(sdlTexture, &rect, file + HEADER_SIZE, static_cast<int>(pitch)) != 0) {
            // The message is taken before the texture is destroyed, since a later SDL call may
            // replace it.
            Failure fault = fail(SDL_GetError());
            if (sdlTexture) SDL_DestroyTexture(sdlTexture);
            return fault;
        }
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
    Texture* texture = Texture::create(sdlTexture, static_cast<int>(width), static_cast<int>(height));
    texture->setStoredSize(storedWidth, storedHeight);
    return texture;
}

}  // namespace engine
