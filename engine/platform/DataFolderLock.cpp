#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

namespace engine {

namespace {

constexpr std::chrono::milliseconds FOLDER_POLL{50};

/// A folder this process holds: the locked descriptor and how many locks share it.
struct HeldFolder {
    int fd = -1;
    int locks = 0;
};

std::map<std::string, HeldFolder>& heldFolders() {
    // Never destroyed: the process-wide store lets its folder go when it is destroyed at exit,
    // which may come after the destruction of statics made later than it.
    static auto* folders = new std::map<std::string, HeldFolder>();
    return *folders;
}

/// Whether the folder open as `fd` is still the one at `folder`: one removed while the game
/// runs and made again under its name is another folder, held by no one yet.
bool isStillAt(int fd, const std::string& folder) {
    struct stat opened {};
    struct stat now {};
    return ::fstat(fd, &opened) == 0 && ::stat(folder.c_str(), &now) == 0 && opened.st_dev == now.st_dev &&
           opened.st_ino == now.st_ino;
}

}  // namespace

Result<DataFolderLock> DataFolderLock::take(const std::string& folder, std::chrono::milliseconds wait) {
    auto& held = heldFolders();
    auto found = held.find(folder);
    if (found != held.end() && isStillAt(found->second.fd, folder)) {
        ++found->second.locks;
        return DataFolderLock(folder);
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DataFolderLock();
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            bool isTaken = errno == EWOULDBLOCK;
            ::close(fd);
            if (isTaken) return fail("the game is already running with the data folder " + folder);
            return DataFolderLock();
        }
        std::this_thread::sleep_for(FOLDER_POLL);
    }
    if (found != held.end()) {
        // The locks of this process on the removed folder now share the new one.
        ::close(found->second.fd);
        found->second.fd = fd;
        ++found->second.locks;
    } else {
        held[folder] = {fd, 1};
    }
    return DataFolderLock(folder);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : folder_(std::exchange(other.folder_, {})) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        folder_ = std::exchange(other.folder_, {});
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    if (folder_.empty()) return;
    auto& held = heldFolders();
    auto found = held.find(std::exchange(folder_, {}));
    if (found == held.end() || --found->second.locks > 0) return;
    ::close(found->second.fd);
    held.erase(found);
}

}  // namespace engine
