#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// A picture shipped ready to upload, beside its PNG, for what the first frame shows: reading a
/// 1080 × 1080 picture's 4.7 MB costs well under a millisecond, decoding its PNG twenty.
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

    /// Where the decoded copy of a PNG asset lies: "graphics/common/splash.png" gives
    /// "graphics/common/splash.pixels"; empty for a path that does not end in ".png".
    static std::string pathFor(std::string_view pngPath);

    /// The autoreleased texture of the picture's top-left part at most `used` pixels across
    /// and down, or null with the reason in `error` (a short file, a wrong header, a size
    /// that does not match). Without a renderer it makes a texture that only knows its size.
    static Texture* create(const void* bytes, std::size_t size, SDL_Point used, std::string& error);
};

}  // namespace engine
