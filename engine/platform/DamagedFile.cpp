#include "engine/platform/DamagedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

/// A free name "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" for a damaged store and its side files.
std::string movedAsideName(const std::string& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-journal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

Result<std::string> setDamagedFileAside(const std::string& file) {
    std::string moved = movedAsideName(file);
    if (::rename(file.c_str(), moved.c_str()) != 0) {
        return fail(fmt::format("{}: not a valid store and cannot be moved aside ({})", file, std::strerror(errno)));
    }
    // A journal left beside the fresh store would be replayed into it; the shared-memory index
    // is only a cache of the journal and is rebuilt.
    for (const char* side : {"-wal", "-journal"}) {
        std::string sideFile = file + side;
        if (::rename(sideFile.c_str(), (moved + side).c_str()) != 0 && errno != ENOENT) {
            return fail(fmt::format("{}: cannot move aside ({})", sideFile, std::strerror(errno)));
        }
    }
    ::unlink((file + "-shm").c_str());
    return moved;
}

}  // namespace engine
