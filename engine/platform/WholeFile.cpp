#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".part-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    std::size_t written = 0;
    int fault = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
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
    if (fault == 0) return {};
    ::unlink(temporary.c_str());
    return std::strerror(fault);
}

}  // namespace engine
