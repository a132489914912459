/*
 * Reads the renderer's pixels back into memory, encodes them as a PNG with libspng and hands the
 * finished bytes to writeWholeFile. Each stage returns its fault at once, so the path is touched
 * only after reading and encoding have both succeeded.
 */
#include "engine/render/Screenshot.h"

#include <spng.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/WholeFile.h"

namespace engine {

namespace {

struct EncoderDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// libspng allocates the finished PNG with malloc and leaves it to the caller, so it is released
// with free, not delete.
struct BufferFree {
    void operator()(void* buffer) const { std::free(buffer); }
};

/// The RGBA pixels, rows end to end, encoded whole in memory as a PNG, so that every byte
/// that reaches the file goes through one checked write.
Result<std::string> encodePng(const std::vector<std::uint8_t>& pixels, int width, int height) {
    std::unique_ptr<spng_ctx, EncoderDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // The first failing step sets the status, which skips the steps after it and reaches the
    // message below.
    int status = context ? 0 : SPNG_EMEM;
    // Must be set before encoding starts, or there is no buffer to fetch afterwards.
    if (status == 0) status = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (status == 0) status = spng_set_ihdr(context.get(), &header);
    // SPNG_FMT_PNG means the pixels already have the header's layout, so their length must be
    // width * height * 4.
    if (status == 0) status = spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    std::unique_ptr<void, BufferFree> png(status == 0 ? spng_get_png_buffer(context.get(), &size, &status) : nullptr);
    if (!png) return fail(std::string("cannot encode the picture: ") + spng_strerror(status != 0 ? status : SPNG_EMEM));
    return std::string(static_cast<const char*>(png.get()), size);
}

}  // namespace

Result<> saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return fail(SDL_GetError());
    // Four bytes a pixel and no padding, as encodePng expects: 1920 pixels make a row of 7680
    // bytes.
    const int pitch = width * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) {
        return fail(SDL_GetError());
    }
    Result<std::string> encoded = encodePng(pixels, width, height);
    if (!encoded) return fail(encoded.error());
    return writeWholeFile(path, *encoded);
}

}  // namespace engine
