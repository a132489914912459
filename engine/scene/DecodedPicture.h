#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/Result.h"

namespace engine {

class Texture;

/// A picture shipped ready to upload, for what the first frame shows: reading a 540 × 540
/// picture's 1.2 MB costs a fraction of a millisecond, decoding it from a PNG some five.
///
/// The file: the eight bytes "TAVPIX01", the width and the height as 32-bit little-endian
/// numbers, then every row top to bottom, each pixel four bytes B, G, R, A (ARGB8888 in a
/// little-endian word, the software renderer's own order), straight alpha as in the PNG.
class DecodedPicture {
public:
    static constexpr char MAGIC[8] = {'T', 'A', 'V', 'P', 'I', 'X', '0', '1'};
    static constexpr std::size_t HEADER_SIZE = 16;
    /// The largest side SDL's renderers take.
    static constexpr std::uint32_t LARGEST_SIDE = 16384;

    /// True when the bytes start as a decoded picture does.
    static bool isDecodedPicture(const void* bytes, std::size_t size);

    /// The autoreleased texture of the picture's top-left part at most `used` pixels across
    /// and down, or the reason it cannot be made (a short file, a wrong header, a size that
    /// does not match). Without a renderer it makes a texture that only knows its size.
    static Result<Texture*> create(const void* bytes, std::size_t size, SDL_Point used);
};

}  // namespace engine
