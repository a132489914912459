#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// The desktop's own record of the achievements the game has reported, as a platform keeps
/// one: each name with the moment it was first reported on this computer. Kept in a small text
/// file of its own beside the progress store, one "NAME<TAB>SECONDS" line per achievement
/// (seconds since 1970 UTC); the file is replaced whole, so a kill leaves the old or the new one.
/// New names wait in memory until `save`: the host saves only once the store holds what they
/// were got with.
class AchievementRecord {
public:
    struct Entry {
        std::string name;
        std::int64_t firstUnlocked;  ///< seconds since 1970-01-01 00:00 UTC
    };

    /// A record kept in `path`, read from it now; an empty path keeps it in memory only. A file
    /// that cannot be read starts an empty record; lines that are not well-formed are skipped.
    explicit AchievementRecord(std::string path);

    /// Records the name at `now` in memory unless it is already recorded; true when it was new.
    /// A name that is empty or holds a control character is refused (false): it could not be
    /// read back.
    bool record(const std::string& name, std::int64_t now);
    /// Writes the whole record to its file when names were recorded since the last save. On
    /// failure they stay in memory for the session and the next save tries again.
    engine::Result<> save();

    bool contains(const std::string& name) const { return firstUnlocked_.count(name) != 0; }
    /// Every entry, earliest first (ties by name).
    std::vector<Entry> getEntries() const;

private:
    void load();

    std::string path_;
    std::map<std::string, std::int64_t> firstUnlocked_;
    /// Whether names were recorded since the file was read or last written.
    bool hasUnsavedNames_ = false;
};

}  // namespace Tavrino
