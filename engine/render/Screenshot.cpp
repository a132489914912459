#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <spng.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

namespace {

struct EncoderDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

struct BufferFree {
    void operator()(void* buffer) const { std::free(buffer); }
};

/// The RGBA pixels, rows end to end, encoded whole in memory as a PNG, so that every byte
/// that reaches the file goes through one checked write; empty with SDL's error set on failure.
std::string encodePng(const std::vector<std::uint8_t>& pixels, int width, int height) {
    std::unique_ptr<spng_ctx, EncoderDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int status = context ? 0 : SPNG_EMEM;
    if (status == 0) status = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (status == 0) status = spng_set_ihdr(context.get(), &header);
    if (status == 0) status = spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    std::unique_ptr<void, BufferFree> png(status == 0 ? spng_get_png_buffer(context.get(), &size, &status) : nullptr);
    if (!png) {
        SDL_SetError("cannot encode the picture: %s", spng_strerror(status != 0 ? status : SPNG_EMEM));
        return {};
    }
    return std::string(static_cast<const char*>(png.get()), size);
}

bool failWith(int error) {
    SDL_SetError("%s", std::strerror(error));
    return false;
}

/// Writes `bytes` to a temporary file beside `path` and renames it into place, so that `path`
/// either holds the whole picture or what it held before.
bool writeWholeFile(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".part-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failWith(errno);
    std::size_t written = 0;
    int fault = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            fault = count < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    if (fault == 0 && ::fsync(fd) != 0 && errno != EINVAL) fault = errno;
    if (::close(fd) != 0 && fault == 0) fault = errno;
    if (fault == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) fault = errno;
    if (fault == 0) return true;
    ::unlink(temporary.c_str());
    return failWith(fault);
}

}  // namespace

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return false;
    const int pitch = width * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) return false;
    const std::string png = encodePng(pixels, width, height);
    return !png.empty() && writeWholeFile(path, png);
}

}  // namespace engine
