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

/// The path as it can stand in a one-line message: control bytes (NUL among them) as \xNN.
std::string printable(std::string_view path) {
    // Quotes stand in for an empty path, so the message does not begin with a bare colon.
    if (path.empty()) return "\"\"";
    std::string text;
    text.reserve(path.size());
    for (char c : path) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative, pass the `< 0x20`
        // test and be escaped; as unsigned it stays readable.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            text += fmt::format("\\x{:02x}", byte);
        } else {
            text += c;
        }
    }
    return text;
}

/// The failure "name: fault", the name as it can stand in a one-line message.
Failure failure(std::string_view name, std::string_view fault) {
    return fail(printable(name) + ": " + std::string(fault));
}

// Takes the error number as an argument because later library calls may change errno.
std::string systemFault(const char* what, int error) { return fmt::format("{} ({})", what, std::strerror(error)); }

/// Whether an asset path may be read; fails saying why it is refused.
Result<> checkAssetPath(std::string_view assetPath) {
    if (assetPath.empty()) return fail("refused: empty path");
    if (assetPath.find('\0') != std::string_view::npos) return fail("refused: contains a NUL byte");
    if (assetPath.front() == '/') return fail("refused: absolute path");
    if (assetPath.find('\\') != std::string_view::npos) return fail("refused: contains a backslash (asset paths use '/')");
    bool namesSomething = false;
    std::size_t start = 0;
    while (start <= assetPath.size()) {
        std::size_t slash = assetPath.find('/', start);
        if (slash == std::string_view::npos) slash = assetPath.size();
        std::string_view component = assetPath.substr(start, slash - start);
        if (component == "..") return fail("refused: '..' component");
        if (!component.empty() && component != ".") namesSomething = true;
        start = slash + 1;
    }
    if (!namesSomething) return fail("refused: names no file");
    return {};
}

/// The asset root joined with the path's components ("." and empty ones dropped). Only for a
/// path that `checkAssetPath` accepted.
std::string joinAssetPath(const std::string& root, std::string_view assetPath) {
    // With root "/g/assets", the path "a//./b.png" becomes "/g/assets/a/b.png".
    std::string full = root;
    std::size_t start = 0;
    while (start <= assetPath.size()) {
        std::size_t slash = assetPath.find('/', start);
        if (slash == std::string_view::npos) slash = assetPath.size();
        std::string_view component = assetPath.substr(start, slash - start);
        if (!component.empty() && component != ".") {
            // The root "/" already ends in a slash and gets no second one.
            if (full.empty() || full.back() != '/') full += '/';
            full += component;
        }
        start = slash + 1;
    }
    return full;
}

/// The full path of an accepted asset path; otherwise why it is refused.
Result<std::string> resolve(const std::string& root, std::string_view assetPath) {
    try {
        if (Result<> accepted = checkAssetPath(assetPath); !accepted) return failure(assetPath, accepted.error());
        std::string full = joinAssetPath(root, assetPath);
        // Belt and braces: what was joined must still lie strictly inside the root.
        const std::string prefix = root.empty() || root.back() != '/' ? root + '/' : root;
        if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0 ||
            fs::path(full).lexically_normal().string().compare(0, prefix.size(), prefix) != 0) {
            return failure(assetPath, "refused: leaves the asset root");
        }
        return full;
    } catch (const std::exception& exception) {
        return failure(assetPath, std::string("cannot resolve (") + exception.what() + ")");
    }
}


// Owns one open descriptor and closes it on every way out of the reader, exceptions included. It
// cannot be copied, since a second close could hit a number the system has already given to
// another file.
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

/// A size cap as it reads in a message: "64 MiB", "512 KiB", "1000 bytes".
std::string sizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

std::string tooLarge(std::uint64_t limit) { return "too large (more than " + sizeText(limit) + ")"; }

/// The whole file (a std::string or FileUtils::Data), or the fault without the file's name. Only
/// regular files are read: a device never ends and a FIFO may never be written to.
template <class Buffer>
Result<Buffer> readWholeFile(const std::string& fullPath, std::uint64_t maxSize) {
    try {
        // A FIFO must not block the game or a tool in open().
        const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        int rawFd;
        do {
            rawFd = ::open(fullPath.c_str(), flags);
        } while (rawFd < 0 && errno == EINTR);
        if (rawFd < 0) {
            const int error = errno;
            return fail(error == ENOENT || error == ENOTDIR ? "missing file" : systemFault("cannot open", error));
        }
        FileDescriptor fd(rawFd);

        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) return fail(systemFault("cannot open", errno));
        if (S_ISDIR(info.st_mode)) return fail("is a directory");
        if (!S_ISREG(info.st_mode)) return fail("not a regular file");
        const std::uint64_t limit = std::min(maxSize, FileUtils::MAX_FILE_SIZE);
        // Refused before a byte is read, so a huge file costs neither time nor memory.
        if (static_cast<std::uint64_t>(info.st_size) > limit) return fail(tooLarge(limit));

        constexpr std::size_t CHUNK = 64 * 1024;
        const auto cap = static_cast<std::size_t>(limit);
        // One byte more than the size, so that a file read whole meets its end in the same pass;
        // a file that grows meanwhile is read on up to the limit.
        Buffer out;
        out.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == out.size()) {
                if (used > cap) return fail(tooLarge(limit));
                out.resize(std::min(std::max(used * 2, CHUNK), cap + 1));
            }
            const ssize_t count = ::read(fd.get(), out.data() + used, out.size() - used);
            if (count < 0) {
                if (errno == EINTR) continue;
                return fail(systemFault("cannot read", errno));
            }
            if (count == 0) break;
            used += static_cast<std::size_t>(count);
        }
        if (used > cap) return fail(tooLarge(limit));
        out.resize(used);
        return out;
    } catch (const std::exception& exception) {
        return fail(std::string("cannot read (") + exception.what() + ")");
    }
}

template <class Buffer>
Result<Buffer> readFile(std::string_view name, const std::string& fullPath, std::uint64_t maxSize) {
    Result<Buffer> buffer = readWholeFile<Buffer>(fullPath, maxSize);
    if (!buffer) return failure(name, buffer.error());
    return buffer;
}

template <class Buffer>
Result<Buffer> readAsset(const std::string& root, std::string_view assetPath, std::uint64_t maxSize) {
    Result<std::string> full = resolve(root, assetPath);
    if (!full) return fail(full.error());
    return readFile<Buffer>(assetPath, *full, maxSize);
}

// Makes a folder absolute and tidy: "../data/" seen from "/home/g/bin" becomes "/home/g/data". The
// root "/" keeps its slash. If the current directory cannot be found, the path stays relative.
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

/// Beside the program in the build tree; in an installed game (PREFIX/games/tavrino, where
/// Debian keeps its games) under PREFIX/share/games/tavrino.
std::string defaultAssetRoot() {
    const fs::path program = programFolder();
    const fs::path beside = program / "assets";
    const fs::path installed = program / ".." / "share" / "games" / "tavrino" / "assets";
    std::error_code error;
    if (!fs::is_directory(beside, error) && fs::is_directory(installed, error)) return normalisedFolder(installed);
    return normalisedFolder(beside);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Never deleted, so static destructors that run at exit can still read files.
    static FileUtils* instance = new FileUtils();
    return *instance;
}

FileUtils::FileUtils() : assetRoot_(defaultAssetRoot()) {}

void FileUtils::setAssetRoot(const std::string& path) {
    assetRoot_ = path.empty() ? defaultAssetRoot() : normalisedFolder(path);
}

Result<std::string> FileUtils::resolveAssetPath(std::string_view assetPath) const {
    return resolve(assetRoot_, assetPath);
}

bool FileUtils::isFileExist(std::string_view assetPath) const {
    Result<std::string> full = resolve(assetRoot_, assetPath);
    struct stat info {};
    return full && ::stat(full->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<std::string> FileUtils::getStringFromFile(std::string_view assetPath, std::uint64_t maxSize) const {
    return readAsset<std::string>(assetRoot_, assetPath, maxSize);
}

Result<FileUtils::Data> FileUtils::getDataFromFile(std::string_view assetPath) const {
    return readAsset<Data>(assetRoot_, assetPath, MAX_FILE_SIZE);
}

Result<ValueMap> FileUtils::getValueMapFromFile(std::string_view assetPath) const {
    Result<std::string> bytes = readAsset<std::string>(assetRoot_, assetPath, PropertyList::MAX_SIZE);
    if (!bytes) return fail(bytes.error());
    Result<ValueMap> map = PropertyList::parseDictionary(*bytes);
    if (!map) return failure(assetPath, map.error());
    return map;
}

Result<std::string> FileUtils::readUserFile(std::string_view path, std::uint64_t maxSize) const {
    if (path.empty()) return failure(path, "missing file");
    if (path.find('\0') != std::string_view::npos) return failure(path, "contains a NUL byte");
    return readFile<std::string>(path, std::string(path), maxSize);
}

}  // namespace engine
