#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/core/Result.h"

namespace engine {

/// A fresh folder of its own under the system's temporary folder ($TMPDIR, else /tmp), removed
/// with everything in it when the object goes: for runs and tests that must not touch the
/// player's files.
class ScratchFolder {
public:
    /// A folder named `prefix`, a dash and six random characters. Fails, with one line naming
    /// the temporary folder, when no folder can be made there.
    static Result<ScratchFolder> make(std::string_view prefix);

    /// The folder goes with its new owner; the one moved from removes nothing.
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace engine
