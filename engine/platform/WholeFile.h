#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// A file written whole or not at all: its bytes go to a temporary file beside `path` first,
/// and only a complete, synced file is renamed into place, so that `path` holds either all of
/// it or what it held before. A file dropped before `commit` leaves no temporary file behind.
/// Failures carry the system's reason ("No such file or directory").
class WholeFile {
public:
    /// Makes the temporary file beside `path`; `permissions` are those of a new file, less the
    /// umask.
    static Result<WholeFile> create(const std::string& path, mode_t permissions = 0666);

    WholeFile(WholeFile&& other) noexcept;
    WholeFile& operator=(WholeFile&&) = delete;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;
    /// Removes the temporary file unless it was committed.
    ~WholeFile();

    /// Removes the temporary files ("NAME.part-PID-N") that writes into `folder` left when their
    /// process was killed. Only for the process that holds the folder: no other one writes there
    /// then, so no write under way loses its file.
    static void removeLeftoversIn(const std::string& folder);

    /// The temporary file, for a writer that fills it by name (SQLite) instead of `write`.
    const std::string& getTemporaryPath() const { return temporary_; }

    /// Appends `bytes` to the temporary file.
    Result<> write(std::string_view bytes);
    /// Syncs the temporary file and renames it over `path`; on failure it is removed.
    Result<> commit();

private:
    WholeFile(std::string path, std::string temporary, int fd);
    Result<> fault(int error);

    std::string path_;
    std::string temporary_;
    /// The open temporary file; -1 once closed.
    int fd_ = -1;
    /// Whether the temporary file is gone: renamed into place, removed, or moved from.
    bool isSettled_ = false;
};

/// Writes `bytes` to `path` whole or not at all, as `WholeFile`.
Result<> writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
