/*
 * Keeps the time at which each achievement was first unlocked and stores it as text, one line per
 * name with a tab before the seconds. The constructor loads the file, record adds names in memory,
 * and save writes the whole set when a new name is waiting.
 */
#include "host/AchievementRecord.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/platform/WholeFile.h"

namespace Tavrino {

namespace {

bool isStorableName(const std::string& name) {
    // A tab or line break in a name would split its line wrongly on loading. The cast matters
    // where char is signed: bytes from 0x80 up, as in UTF-8 letters, would otherwise be negative
    // and be refused.
    return !name.empty() &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

AchievementRecord::AchievementRecord(std::string path) : path_(std::move(path)) { load(); }

bool AchievementRecord::record(const std::string& name, std::int64_t now) {
    // The emplace leaves a known name untouched, so its first date stands and false is returned.
    if (!isStorableName(name) || !firstUnlocked_.emplace(name, now).second) return false;
    hasUnsavedNames_ = true;
    return true;
}

std::vector<AchievementRecord::Entry> AchievementRecord::getEntries() const {
    std::vector<Entry> entries;
    for (const auto& [name, seconds] : firstUnlocked_) entries.push_back({name, seconds});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.firstUnlocked < b.firstUnlocked; });
    return entries;
}

void AchievementRecord::load() {
    if (path_.empty()) return;
    std::ifstream file(path_);
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string name = line.substr(0, tab);
        std::int64_t seconds = 0;
        const char* first = line.data() + tab + 1;
        const char* last = line.data() + line.size();
        const auto [end, fault] = std::from_chars(first, last, seconds);
        // The number must fill the rest of the line: "12x" stops before the end and the line is
        // skipped.
        if (fault != std::errc() || end != last || first == last || !isStorableName(name)) continue;
        // A repeated name keeps its earliest date.
        auto [entry, added] = firstUnlocked_.emplace(name, seconds);
        if (!added) entry->second = std::min(entry->second, seconds);
    }
}

engine::Result<> AchievementRecord::save() {
    if (path_.empty() || !hasUnsavedNames_) return {};
    std::ostringstream text;
    for (const auto& [name, seconds] : firstUnlocked_) text << name << '\t' << seconds << '\n';
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    // Whole or not at all: the record is never half written.
    if (const engine::Result<> written = engine::writeWholeFile(path_, text.str()); !written) {
        return engine::fail(path_ + ": cannot write the achievement record: " + written.error());
    }
    // Cleared only after a successful write, so a failed save is tried again by the next call.
    hasUnsavedNames_ = false;
    return {};
}

}  // namespace Tavrino
