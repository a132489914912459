#include "engine/render/Screenshot.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

/// An SDL stream that appends what is written to a string: the picture is encoded whole in
/// memory, so that every byte that reaches the file goes through one checked write.
SDL_RWops* openStringStream(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    stream->seek = [](SDL_RWops* self, Sint64, int) { return self->size(self); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

bool failWith(int error) {
    SDL_SetError("%s", std::strerror(error));
    return false;
}

/// Writes `bytes` to a temporary file beside `path` and renames it into place, so that `path`
/// either holds the whole picture or what it held before.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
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
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) return false;
    std::string png;
    SDL_RWops* stream = openStringStream(png);
    if (!stream || IMG_SavePNG_RW(surface.get(), stream, 1) != 0) return false;
    return writeWholeFile(path, png);
}

}  // namespace engine
