/*
 * Reads and writes a level and keeps its companion files, whose names are derived from the level's
 * path. Writes of the level, the autosave and the proof all end in `writeWhole`, while reading
 * goes through a size limit and then the JSON parser. The class holds no state: the files on disk,
 * their times and their names are all it goes by.
 */
#include "editor/EditorFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

constexpr const char* AUTOSAVE_EXTENSION = ".autosave";
constexpr const char* LEVEL_EXTENSION = ".json";
constexpr const char* PROOF_EXTENSION = ".proof";
constexpr const char* UNREADABLE_EXTENSION = ".unreadable";
/// Set-aside names tried before giving up: far more than a player makes by hand.
constexpr int MOST_SET_ASIDE = 100;

// Puts the path in front of the reason, so callers can pass the failure on as one line.
engine::Result<> writeWhole(const std::string& path, const std::string& text) {
    if (engine::Result<> written = engine::writeWholeFile(path, text); !written) {
        return engine::fail(path + ": " + written.error());
    }
    return {};
}

}  // namespace

std::string EditorFiles::autosavePathOf(const std::string& levelPath) { return levelPath + AUTOSAVE_EXTENSION; }

std::string EditorFiles::proofPathOf(const std::string& levelPath) {
    std::filesystem::path path(levelPath);
    // Only the last extension counts: `a.json` gives `a.proof`, but `a.txt` gives `a.txt.proof`.
    if (path.extension() == LEVEL_EXTENSION) return path.replace_extension(PROOF_EXTENSION).string();
    return levelPath + PROOF_EXTENSION;
}

engine::Result<LevelDescription> EditorFiles::read(const std::string& path) {
    engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(path, LevelFormat::MAX_FILE_SIZE);
    if (!text) return engine::fail(text.error());
    engine::Result<LevelDescription> level = LevelDescription::fromJson(*text);
    if (!level) return engine::fail(path + ": " + level.error());
    return level;
}

engine::Result<> EditorFiles::write(const std::string& path, const LevelDescription& level) {
    // The text is made before the file is touched, so a level that cannot be turned into JSON
    // leaves the old file alone.
    engine::Result<std::string> json = level.toJson();
    if (!json) return engine::fail(path + ": " + json.error());
    return writeWhole(path, *json);
}

engine::Result<> EditorFiles::writeAutosave(const std::string& levelPath, const LevelDescription& level) {
    return write(autosavePathOf(levelPath), level);
}

bool EditorFiles::hasNewerAutosave(const std::string& levelPath) {
    std::error_code fault;
    const auto autosaved = std::filesystem::last_write_time(autosavePathOf(levelPath), fault);
    // A fault here means there is no autosave to offer. A fault on the level file below means the
    // opposite, that the autosave is all there is. Equal times do not count as newer.
    if (fault) return false;
    const auto saved = std::filesystem::last_write_time(levelPath, fault);
    return fault || autosaved > saved;
}

void EditorFiles::dropAutosave(const std::string& levelPath) {
    std::error_code fault;
    // The fault is ignored on purpose: having no autosave to remove is a normal case.
    std::filesystem::remove(autosavePathOf(levelPath), fault);
}

engine::Result<std::string> EditorFiles::setAside(const std::string& levelPath) {
    for (int n = 1; n <= MOST_SET_ASIDE; ++n) {
        const std::string target = levelPath + UNREADABLE_EXTENSION + (n == 1 ? std::string() : "-" + std::to_string(n));
        std::error_code fault;
        // A rename can replace an existing file on some platforms, so a taken name is passed over,
        // and so is one that cannot be looked up. A rename that fails ends the search.
        if (std::filesystem::exists(target, fault) || fault) continue;
        std::filesystem::rename(levelPath, target, fault);
        if (fault) return engine::fail(levelPath + ": cannot be moved aside to " + target + ": " + fault.message());
        return target;
    }
    return engine::fail(levelPath + ": no free name to move it aside to");
}

engine::Result<> EditorFiles::writeProof(const std::string& levelPath, const Replay& replay) {
    return writeWhole(proofPathOf(levelPath), replay.toText());
}

}  // namespace Tavrino
