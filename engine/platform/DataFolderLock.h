#pragma once

#include <chrono>
#include <string>

#include "engine/core/Result.h"

namespace engine {

/// Holds a data folder for this process, so that one process at a time writes it: an exclusive
/// lock on the folder itself (no file of its own, so it works in a read-only folder too), taken
/// once however many locks of this process hold the folder, and released by the system however
/// the process ends. An empty lock holds nothing.
class DataFolderLock {
public:
    /// How long `take` waits by default for another process that holds the folder (one that is
    /// just closing) before it gives up.
    static constexpr std::chrono::milliseconds FOLDER_WAIT{2000};

    /// Takes `folder` for this process, waiting up to `wait` for another process that holds it;
    /// fails when it stays held, saying that the game is already running with the folder. A
    /// folder that cannot be locked at all is not held against anyone. A folder removed and
    /// made again under its name is locked afresh.
    static Result<DataFolderLock> take(const std::string& folder, std::chrono::milliseconds wait = FOLDER_WAIT);

    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    /// Lets the folder go once the last lock of this process on it goes.
    ~DataFolderLock();

private:
    explicit DataFolderLock(std::string folder) : folder_(std::move(folder)) {}
    void release();

    /// The folder held; empty when none.
    std::string folder_;
};

}  // namespace engine
