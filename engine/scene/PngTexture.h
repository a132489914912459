#pragma once

#include <SDL.h>

#include <cstddef>

#include "engine/core/Result.h"

namespace engine {

class Texture;

/// Decodes a PNG a band of rows at a time straight into a texture of the director's renderer,
/// so that a large sheet is never held twice (as a decoded picture and as the texture's copy).
/// Without a renderer (unit tests) it still decodes the whole picture, so a broken file fails
/// the same way, and makes a texture that only knows its size. The engine's one PNG decoder.
class PngTexture {
public:
    /// True when the bytes start with PNG's signature.
    static bool isPng(const void* bytes, std::size_t size);
    /// The autoreleased texture of the picture's top-left part at most `used` pixels across
    /// and down (the rest is never uploaded), or the reason it cannot be made.
    static Result<Texture*> create(const void* bytes, std::size_t size, SDL_Point used);
    /// The whole picture as a new RGBA32 surface the caller frees (the window's icon), or the
    /// reason it cannot be decoded.
    static Result<SDL_Surface*> decodeSurface(const void* bytes, std::size_t size);
};

}  // namespace engine
