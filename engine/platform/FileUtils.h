#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

namespace engine {

/// The engine's only way to files. Two kinds of path come in:
///
/// - Asset paths name files of the game's asset tree, relative to the asset root, with '/'
///   between folders: "graphics/sand/2x/sprites.plist", "data/i18n/common.plist". A path that is
///   empty, absolute, has a ".." component, a backslash or a NUL byte is refused, so no asset path
///   reaches outside the root. The check is lexical: "." and empty components are dropped, ".." is
///   never followed, and symbolic links inside the tree are followed as the system does. Only
///   regular files are read.
/// - User paths are files the player names on the command line (an input script, a level, a
///   replay). `readUserFile` opens them exactly as given, relative to the current directory or
///   absolute, without the asset-root check. Only regular files are read here too: a device
///   such as /dev/zero never ends, and a FIFO nobody writes to would hold the program for ever.
///
/// Results: a reading call gives the file's contents or the failure, one line naming the file
/// and the fault ("data/x.plist: not a property list", "levels/9.plist: missing file"), so a
/// missing file and an empty one differ. Nothing throws, logs or keeps a last error. Files over
/// `MAX_FILE_SIZE` bytes, or over the smaller cap a reader of one format asks for, are refused
/// ("too large (more than 4 MiB)") before they are read.
class FileUtils {
public:
    using Data = std::vector<std::uint8_t>;

    /// Largest file read at all: the game's largest asset (a splash picture) is under 5 MiB.
    static constexpr std::uint64_t MAX_FILE_SIZE = 64ull << 20;

    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The folder asset paths are relative to: absolute, normalised, without a trailing '/'.
    /// By default the "assets" folder beside the running executable.
    const std::string& getAssetRoot() const { return assetRoot_; }
    /// Replaces the asset root (the `--assets DIR` option). A relative `path` is taken from the
    /// current directory now; an empty one restores the default. The folder need not exist.
    /// Call it before other threads read assets.
    void setAssetRoot(const std::string& path);

    /// The full path of an asset, or why the asset path is refused. Whether the file exists is
    /// not checked.
    Result<std::string> resolveAssetPath(std::string_view assetPath) const;

    /// Whether the asset path is accepted and names a regular file (or a link to one).
    bool isFileExist(std::string_view assetPath) const;
    /// The whole file as text (bytes as they are; NUL bytes kept); a file over `maxSize` bytes is
    /// refused.
    Result<std::string> getStringFromFile(std::string_view assetPath, std::uint64_t maxSize = MAX_FILE_SIZE) const;
    /// The whole file as bytes.
    Result<Data> getDataFromFile(std::string_view assetPath) const;
    /// The root dictionary of a property list asset (XML or binary; see PropertyList). A failure
    /// when the file is missing or unreadable, over `PropertyList::MAX_SIZE`, is not a property
    /// list, or its root is not a dictionary.
    Result<ValueMap> getValueMapFromFile(std::string_view assetPath) const;

    /// A file the user named, opened as given. A file over `maxSize` bytes (never more than
    /// `MAX_FILE_SIZE`) is refused before it is read: each kind of user file has its own bound.
    Result<std::string> readUserFile(std::string_view path, std::uint64_t maxSize = MAX_FILE_SIZE) const;

private:
    FileUtils();

    std::string assetRoot_;
};

}  // namespace engine
