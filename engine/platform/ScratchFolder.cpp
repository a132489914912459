/*
 * Creates a uniquely named folder in the system's temporary directory and ties it to one owning
 * object, whose destructor deletes it with its contents.
 */
#include "engine/platform/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

Result<ScratchFolder> ScratchFolder::make(std::string_view prefix) {
    std::error_code fault;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(fault);
    if (fault) return fail("no temporary folder ($TMPDIR, else /tmp): " + fault.message());
    // mkdtemp overwrites the six X's in place, so this must be a writable string; afterwards it
    // holds the real path.
    std::string pattern = (temporary / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return fail("cannot make a folder in " + temporary.string() + ": " + std::strerror(errno));
    }
    return ScratchFolder(std::move(pattern));
}

// Emptying the source's path leaves one owner, so the moved-from object's destructor deletes
// nothing.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchFolder::~ScratchFolder() {
    // A folder that cannot be removed is left to the system's own clean-up of /tmp.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
