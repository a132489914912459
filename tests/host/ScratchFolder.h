#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/ScratchFolder.h"

namespace Tavrino::testing {

/// A fresh folder for one test, removed with everything in it at the end. Its path is empty
/// when no folder could be made, which the test asserts before using it.
class ScratchFolder {
public:
    ScratchFolder() : made_(engine::ScratchFolder::make("tavrino-host")) {}

    const std::filesystem::path& path() const {
        static const std::filesystem::path none;
        return made_ ? made_->path() : none;
    }
    std::string operator/(const std::string& name) const { return (path() / name).string(); }

private:
    engine::Result<engine::ScratchFolder> made_;
};

}  // namespace Tavrino::testing
