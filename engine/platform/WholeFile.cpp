#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

namespace {

/// What the temporary file's name adds to the final one, before the writer's process id.
constexpr std::string_view TEMPORARY_MARK = ".part-";

bool isNumber(std::string_view digits) {
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// "NAME.part-PID-N", or "NAME.part-PID" as earlier releases named them.
bool isTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view pid = name.substr(mark + TEMPORARY_MARK.size());
    const std::size_t dash = pid.find('-');
    return dash == std::string_view::npos ? isNumber(pid) : isNumber(pid.substr(0, dash)) && isNumber(pid.substr(dash + 1));
}

/// The temporary file of `path` for this write: the counter keeps two writes of one path in
/// this process (two threads, or a write inside another) out of each other's file.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> writes{0};
    return path + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" + std::to_string(writes++);
}

}  // namespace

Result<WholeFile> WholeFile::create(const std::string& path, mode_t permissions) {
    std::string temporary = temporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    if (fd < 0) return fail(std::strerror(errno));
    return WholeFile(path, std::move(temporary), fd);
}

void WholeFile::removeLeftoversIn(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (isTemporaryName(entry.path().filename().string()) && entry.is_regular_file(ec)) {
            ::unlink(entry.path().c_str());
        }
    }
}

WholeFile::WholeFile(std::string path, std::string temporary, int fd)
    : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd) {}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      isSettled_(std::exchange(other.isSettled_, true)) {}

WholeFile::~WholeFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!isSettled_) ::unlink(temporary_.c_str());
}

Result<> WholeFile::write(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return fault(count < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(count);
    }
    return {};
}

Result<> WholeFile::commit() {
    // The descriptor syncs the file whoever wrote it; a file system that cannot sync (EINVAL)
    // still holds the bytes.
    if (::fsync(fd_) != 0 && errno != EINVAL) return fault(errno);
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0) return fault(errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return fault(errno);
    isSettled_ = true;
    // The rename itself lasts once the folder is synced; a folder that cannot be synced still
    // holds the complete file, so that is no failure.
    std::string folder = std::filesystem::path(path_).parent_path().string();
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

Result<> WholeFile::fault(int error) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    isSettled_ = true;
    return fail(std::strerror(error));
}

Result<> writeWholeFile(const std::string& path, std::string_view bytes) {
    Result<WholeFile> file = WholeFile::create(path);
    if (!file) return fail(file.error());
    if (Result<> written = file->write(bytes); !written) return written;
    return file->commit();
}

}  // namespace engine
