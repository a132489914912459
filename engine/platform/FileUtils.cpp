#include "engine/platform/FileUtils.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

thread_local std::string lastError;

/// The path as it can stand in a one-line message: control bytes (NUL among them) as \xNN.
std::string printable(std::string_view path) {
    if (path.empty()) return "\"\"";
    std::string text;
    text.reserve(path.size());
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            text += fmt::format("\\x{:02x}", byte);
        } else {
            text += c;
        }
    }
    return text;
}

void setError(std::string_view name, std::string_view fault) {
    try {
        lastError = printable(name) + ": " + std::string(fault);
    } catch (const std::exception&) {
        lastError.clear();
    }
}

void clearError() { lastError.clear(); }

std::string systemFault(const char* what, int error) { return fmt::format("{} ({})", what, std::strerror(error)); }

/// Why an asset path is refused, or empty when it is fine.
std::string assetPathRefusal(std::string_view assetPath) {
    if (assetPath.empty()) return "refused: empty path";
    if (assetPath.find('\0') != std::string_view::npos) return "refused: contains a NUL byte";
    if (assetPath.front() == '/') return "refused: absolute path";
    if (assetPath.find('\\') != std::string_view::npos) return "refused: contains a backslash (asset paths use '/')";
    bool namesSomething = false;
    std::size_t start = 0;
    while (start <= assetPath.size()) {
        std::size_t slash = assetPath.find('/', start);
        if (slash == std::string_view::npos) slash = assetPath.size();
        std::string_view component = assetPath.substr(start, slash - start);
        if (component == "..") return "refused: '..' component";
        if (!component.empty() && component != ".") namesSomething = true;
        start = slash + 1;
    }
    if (!namesSomething) return "refused: names no file";
    return {};
}

/// The asset root joined with the path's components ("." and empty ones dropped). Only for a
/// path that `assetPathRefusal` accepted.
std::string joinAssetPath(const std::string& root, std::string_view assetPath) {
    std::string full = root;
    std::size_t start = 0;
    while (start <= assetPath.size()) {
        std::size_t slash = assetPath.find('/', start);
        if (slash == std::string_view::npos) slash = assetPath.size();
        std::string_view component = assetPath.substr(start, slash - start);
        if (!component.empty() && component != ".") {
            if (full.empty() || full.back() != '/') full += '/';
            full += component;
        }
        start = slash + 1;
    }
    return full;
}

/// The full path of an accepted asset path; otherwise nullopt with the error set.
std::optional<std::string> resolve(const std::string& root, std::string_view assetPath) {
    try {
        std::string refusal = assetPathRefusal(assetPath);
        if (!refusal.empty()) {
            setError(assetPath, refusal);
            return std::nullopt;
        }
        std::string full = joinAssetPath(root, assetPath);
        // Belt and braces: what was joined must still lie strictly inside the root.
        const std::string prefix = root.empty() || root.back() != '/' ? root + '/' : root;
        if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0 ||
            fs::path(full).lexically_normal().string().compare(0, prefix.size(), prefix) != 0) {
            setError(assetPath, "refused: leaves the asset root");
            return std::nullopt;
        }
        return full;
    } catch (const std::exception& exception) {
        setError(assetPath, std::string("cannot resolve (") + exception.what() + ")");
        return std::nullopt;
    }
}


class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string tooLarge() { return fmt::format("too large (more than {} MiB)", FileUtils::MAX_FILE_SIZE >> 20); }

/// Reads the whole file into `out` (std::string or FileUtils::Data). On failure gives false and
/// the fault in `fault`. Only regular files are read: a device never ends and a FIFO may never
/// be written to.
template <class Buffer>
bool readWholeFile(const std::string& fullPath, Buffer& out, std::string& fault) {
    try {
        // A FIFO must not block the game or a tool in open().
        const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        int rawFd;
        do {
            rawFd = ::open(fullPath.c_str(), flags);
        } while (rawFd < 0 && errno == EINTR);
        if (rawFd < 0) {
            const int error = errno;
            fault = error == ENOENT || error == ENOTDIR ? "missing file" : systemFault("cannot open", error);
            return false;
        }
        FileDescriptor fd(rawFd);

        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) {
            fault = systemFault("cannot open", errno);
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            fault = "is a directory";
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            fault = "not a regular file";
            return false;
        }
        if (static_cast<std::uint64_t>(info.st_size) > FileUtils::MAX_FILE_SIZE) {
            fault = tooLarge();
            return false;
        }

        constexpr std::size_t CHUNK = 64 * 1024;
        constexpr auto LIMIT = static_cast<std::size_t>(FileUtils::MAX_FILE_SIZE);
        // One byte more than the size, so that a file read whole meets its end in the same pass;
        // a file that grows meanwhile is read on up to the limit.
        out.clear();
        out.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == out.size()) {
                if (used > LIMIT) {
                    fault = tooLarge();
                    out.clear();
                    return false;
                }
                out.resize(std::min(std::max(used * 2, CHUNK), LIMIT + 1));
            }
            const ssize_t count = ::read(fd.get(), out.data() + used, out.size() - used);
            if (count < 0) {
                if (errno == EINTR) continue;
                fault = systemFault("cannot read", errno);
                out.clear();
                return false;
            }
            if (count == 0) break;
            used += static_cast<std::size_t>(count);
        }
        if (used > LIMIT) {
            fault = tooLarge();
            out.clear();
            return false;
        }
        out.resize(used);
        return true;
    } catch (const std::exception& exception) {
        fault = std::string("cannot read (") + exception.what() + ")";
        out.clear();
        return false;
    }
}

template <class Buffer>
std::optional<Buffer> readFile(std::string_view name, const std::string& fullPath) {
    Buffer buffer;
    std::string fault;
    if (!readWholeFile(fullPath, buffer, fault)) {
        setError(name, fault);
        return std::nullopt;
    }
    clearError();
    return buffer;
}

template <class Buffer>
std::optional<Buffer> readAsset(const std::string& root, std::string_view assetPath) {
    auto full = resolve(root, assetPath);
    if (!full) return std::nullopt;
    return readFile<Buffer>(assetPath, *full);
}

ValueMap valueMapFrom(std::string_view name, const std::optional<std::string>& bytes) {
    if (!bytes) return {};
    PropertyList::Result result = PropertyList::parseDictionary(*bytes);
    if (!result.ok()) {
        setError(name, result.error);
        return {};
    }
    clearError();
    return std::move(result.value.asValueMap());
}

std::string normalisedFolder(const fs::path& path) {
    std::error_code error;
    fs::path absolute = path.is_absolute() ? path : fs::absolute(path, error);
    if (error) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

fs::path programFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::string folder(base);
        SDL_free(base);
        if (!folder.empty()) return folder;
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path()) return executable.parent_path();
    return fs::path();
}

/// Beside the program in the build tree; in an installed game (PREFIX/bin/tavrino) under
/// PREFIX/share/tavrino.
std::string defaultAssetRoot() {
    const fs::path program = programFolder();
    const fs::path beside = program / "assets";
    const fs::path installed = program / ".." / "share" / "tavrino" / "assets";
    std::error_code error;
    if (!fs::is_directory(beside, error) && fs::is_directory(installed, error)) return normalisedFolder(installed);
    return normalisedFolder(beside);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

FileUtils::FileUtils() : assetRoot_(defaultAssetRoot()) {}

void FileUtils::setAssetRoot(const std::string& path) {
    assetRoot_ = path.empty() ? defaultAssetRoot() : normalisedFolder(path);
}

std::optional<std::string> FileUtils::resolveAssetPath(std::string_view assetPath) const {
    auto full = resolve(assetRoot_, assetPath);
    if (full) clearError();
    return full;
}

bool FileUtils::isFileExist(std::string_view assetPath) const {
    auto full = resolve(assetRoot_, assetPath);
    if (!full) return false;
    struct stat info {};
    if (::stat(full->c_str(), &info) != 0) {
        const int error = errno;
        setError(assetPath, error == ENOENT || error == ENOTDIR ? "missing file" : systemFault("cannot open", error));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(assetPath, S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file");
        return false;
    }
    clearError();
    return true;
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view assetPath) const {
    return readAsset<std::string>(assetRoot_, assetPath);
}

std::optional<FileUtils::Data> FileUtils::getDataFromFile(std::string_view assetPath) const {
    return readAsset<Data>(assetRoot_, assetPath);
}

ValueMap FileUtils::getValueMapFromFile(std::string_view assetPath) const {
    return valueMapFrom(assetPath, readAsset<std::string>(assetRoot_, assetPath));
}

std::optional<std::string> FileUtils::readUserFile(std::string_view path) const {
    if (path.empty()) {
        setError(path, "missing file");
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        setError(path, "contains a NUL byte");
        return std::nullopt;
    }
    return readFile<std::string>(path, std::string(path));
}

ValueMap FileUtils::readUserValueMap(std::string_view path) const { return valueMapFrom(path, readUserFile(path)); }

std::string FileUtils::getLastError() const { return lastError; }

}  // namespace engine
