#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ScratchFolder.h"

namespace Tavrino::testing {

/// A fresh, empty folder for one test under the system's temporary folder, removed with
/// everything in it when the object goes. A test cannot go on without its folder, so when none
/// can be made the constructor throws the reason, which fails the test that asked for it.
class TestFolder {
public:
    /// A folder named `prefix`, a dash and six random characters.
    explicit TestFolder(std::string_view prefix = "tavrino-test");

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path() / name; }

    /// The names of what the folder holds now, sorted.
    std::vector<std::string> names() const { return namesIn(path()); }
    static std::vector<std::string> namesIn(const std::filesystem::path& folder);

private:
    engine::ScratchFolder folder_;
};

}  // namespace Tavrino::testing
