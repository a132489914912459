/*
 * Composes the wording of the host's dialogs from a table of texts read once, at construction, for
 * the given language. Each call then fills in what varies: a folder shortened against the home
 * folder, or achievements with their local dates. A table that cannot be read is logged and not
 * reported to the caller.
 */
#include "host/HostDialogTexts.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"

namespace Tavrino {

namespace {

/// "2026-12-31" in the computer's time zone: the same in every language and never ambiguous.
std::string localDate(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::localtime_r(&time, &local)) return "?";
    char text[32];
    // `strftime` returns 0 when the text does not fit, and the buffer's contents are then
    // unspecified.
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) ? std::string(text) : std::string("?");
}

}  // namespace

HostDialogTexts::HostDialogTexts(const std::string& languageCode) {
    const engine::Result<Loc::I18NBundle::Reading> read = texts_.read(TEXTS, languageCode);
    if (!read) {
        engine::Log::diagnostic("HOST", std::string(TEXTS) + ".plist: " + read.error());
        return;
    }
    for (const std::string& unreadable : read->unreadable) engine::Log::diagnostic("HOST", unreadable);
}

HostDialogTexts::SyncQuestion HostDialogTexts::syncQuestion(const std::string& syncFolder) const {
    // Starts with the message for no folder, which is replaced below when there is one.
    SyncQuestion question{texts_.get("SyncTitle"), texts_.get("SyncNoFolder"), texts_.get("Save"), texts_.get("Restore"),
                          texts_.get("Cancel")};
    if (!syncFolder.empty()) {
        const Folder folder = readableFolder(syncFolder);
        question.message = texts_.format("SyncFolder", folder.name, folder.place);
    }
    return question;
}

std::string HostDialogTexts::achievementsTitle() const { return texts_.get("AchievementsTitle"); }

std::string HostDialogTexts::achievementsText(const std::vector<AchievementRecord::Entry>& entries,
                                              std::string (*titleOf)(const std::string& name)) const {
    if (entries.empty()) return texts_.get("NoAchievements");
    std::string text = texts_.get("Unlocked") + "\n";
    // Lines keep the order of `entries`; nothing is sorted here.
    for (const AchievementRecord::Entry& entry : entries) {
        text += "\n" + localDate(entry.firstUnlocked) + "   " + titleOf(entry.name);
    }
    return text;
}

// With the home "/home/me", "/home/me/games/sync/" becomes "sync" in "~/games", "/home/me/sync"
// becomes "sync" in "~", and "/data/sync" keeps "/data". An empty `home` means the HOME variable;
// without that too, the place stays a full path.
HostDialogTexts::Folder HostDialogTexts::readableFolder(const std::string& folder, const std::string& home) {
    std::string homeFolder = home;
    if (homeFolder.empty()) {
        const char* fromEnvironment = std::getenv("HOME");
        if (fromEnvironment) homeFolder = fromEnvironment;
    }
    // "sync/" names "sync", as "sync" does.
    auto normal = [](const std::string& text) {
        std::error_code fault;
        std::filesystem::path path = std::filesystem::absolute(text, fault).lexically_normal();
        // A trailing slash leaves the path without a file name, and its parent is then the folder
        // itself.
        return path.has_filename() ? path : path.parent_path();
    };
    const std::filesystem::path path = normal(folder);
    Folder readable{path.filename().string(), path.parent_path().string()};
    if (!homeFolder.empty()) {
        const std::filesystem::path relative = path.parent_path().lexically_relative(normal(homeFolder));
        // A first step of ".." means the place lies outside home. Whole path components are
        // compared, so "/home/me2" is not mistaken for a part of "/home/me".
        if (!relative.empty() && *relative.begin() != "..") {
            readable.place = relative == "." ? std::string("~") : "~/" + relative.string();
        }
    }
    return readable;
}

}  // namespace Tavrino
