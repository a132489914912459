/*
 * Keeps the player's own levels as files in one folder, each with an optional proof beside it, and
 * a catalogue that lists them. Opening brings the catalogue into line with the level files found
 * on disk. Later changes alter the pack in memory, write the catalogue and undo the change in
 * memory if that write fails. Adding writes the files before listing them, while removing takes
 * the level off the list before deleting its files. Export and import both replay the proof before
 * a level passes.
 */
#include "progress/PlayerPack.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/UserDataHandler.h"
#include "simulation/ClearCheck.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "simulation/ShareFile.h"

namespace Tavrino {

namespace {

namespace fs = std::filesystem;

constexpr const char* AREA = "MYLEVELS";

/// The catalogue read from the folder, or an empty one when there is none or it is damaged.
PackInfo* readCatalogue(const std::string& folder) {
    const std::string path = (fs::path(folder) / JSONPackInfoParser::PACK_SPEC_FILE).string();
    std::error_code missing;
    // A folder without a catalogue gives an empty pack with no diagnostic; the failures below are
    // logged first.
    if (!fs::exists(path, missing)) return PackInfo::create();
    engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(path, JSONPackInfoParser::MAX_FILE_SIZE);
    if (!text) {
        engine::Log::diagnostic(AREA, text.error() + "; its levels are listed again from the folder");
        return PackInfo::create();
    }
    // The parser takes a C string, so a NUL byte would cut the text short there and the rest would
    // be lost without a word.
    if (text->find('\0') != std::string::npos) {
        engine::Log::diagnostic(AREA, path + ": holds a NUL byte; its levels are listed again from the folder");
        return PackInfo::create();
    }
    engine::Result<JSONPackInfoParser::Reading> reading = JSONPackInfoParser().fromData(text->c_str());
    if (!reading) {
        engine::Log::diagnostic(AREA, fmt::format("{}: {}; its levels are listed again from the folder", path, reading.error()));
        return PackInfo::create();
    }
    for (const std::string& line : reading->leftOut) engine::Log::diagnostic(AREA, fmt::format("{}: {}", path, line));
    return reading->pack;
}

/// The base names of the level files in the folder, sorted.
std::vector<std::string> levelFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable folder sets `error` and ends the loop at once, giving an empty list
    // instead of an exception.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() == PlayerPack::LEVEL_EXTENSION && path.filename() != JSONPackInfoParser::PACK_SPEC_FILE &&
            entry->is_regular_file(error)) {
            names.push_back(path.stem().string());
        }
    }
    // `open` searches this list with `binary_search`, which needs it sorted. It also makes new
    // files get their ids in name order, as directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

// The map is ordered by id, so its last key is the highest; an empty pack gives 0.
int highestId(const PackInfo& pack) { return pack.getLevels().empty() ? 0 : pack.getLevels().rbegin()->first; }

/// The next id for a level: past every id of the pack and every id given before.
int nextId(const PackInfo& pack) {
    UserDataHandler& data = UserDataHandler::getInstance();
    // With levels 1 to 4 in the pack and 6 as the last id given, the next is 7, so the ids of
    // removed levels are not handed out again. If the stored number is absent, the pack's own
    // highest id still counts.
    const int id = std::max(highestId(pack), data.getInt(PlayerPack::LAST_ID_KEY, 0, UserDataHandler::SHIFT)) + 1;
    // Stored before the caller lists the level: a catalogue write that fails afterwards leaves a
    // gap in the ids, not an id given twice.
    data.setInt(PlayerPack::LAST_ID_KEY, id, UserDataHandler::SHIFT);
    data.flush();
    return id;
}

LevelInfo entryFor(int id, const std::string& name, const std::string& fileName) {
    LevelInfo entry;
    entry.setId(id);
    entry.setLevelName(name);
    entry.setFileName(fileName);
    // Every level of the player's own is open: there is no order to play them in.
    entry.setForceOpened(true);
    return entry;
}

/// A name for a level found without one: its file name with spaces between the words and a
/// capital first letter ("dune-walk" is "Dune walk").
std::string nameFromFile(const std::string& fileName) {
    std::string name = fileName;
    std::replace(name.begin(), name.end(), '-', ' ');
    // Only a plain ASCII letter is raised; a name that starts with a digit or a multi-byte
    // character stays as it is.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

/// A file name from the level's name: its ASCII letters and digits, lower case, with dashes
/// between the words.
std::string slugOf(const std::string& name) {
    std::string slug;
    // The bytes are taken as unsigned because `isalnum` and `tolower` are undefined for negative
    // values, which a plain char may hold for non-ASCII text.
    for (unsigned char c : name) {
        if (std::isalnum(c) && c < 0x80) {
            slug += static_cast<char>(std::tolower(c));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    // A name with no ASCII letter or digit leaves nothing, and a file still needs a base name.
    return slug.empty() ? "level" : slug;
}

// A missing proof is told apart from one that cannot be read, so the player hears that the level
// is not yet beaten and not a file error.
engine::Result<std::string> readProof(const std::string& path) {
    std::error_code missing;
    if (!fs::exists(path, missing)) return engine::fail("not yet beaten: no proof");
    return engine::FileUtils::getInstance().readUserFile(path, Replay::MAX_BYTES);
}

}  // namespace

// Goes by the pack's internal name and not its address, so it also holds for an entry from another
// `PlayerPack` opened earlier. A level in no pack is not the player's.
bool PlayerPack::holds(const LevelInfo& level) {
    const PackInfo* pack = level.getPackInfo();
    return pack && pack->getInternalName() == INTERNAL_NAME;
}

// Without a data folder the pack is empty and lives in memory only, and `addLevel` refuses to add
// to it. Otherwise entries without a file are dropped, files without an entry join, and the
// catalogue is written again only if either happened.
PlayerPack PlayerPack::open(const std::string& dataFolder) {
    if (dataFolder.empty()) return PlayerPack(std::string(), PackInfo::create());
    const std::string folder = (fs::path(dataFolder) / FOLDER).string();
    PackInfo* pack = readCatalogue(folder);
    pack->setPackPath(folder);
    // Set after reading, so it replaces whatever name the catalogue gave; `holds` depends on it.
    pack->setInternalName(INTERNAL_NAME);
    PlayerPack player(folder, pack);

    const std::vector<std::string> files = levelFilesIn(folder);
    std::set<std::string> listed;
    // Ids are gathered first and removed after the loop, since erasing an entry during the walk
    // would invalidate its iterator.
    std::vector<int> gone;
    for (const auto& [id, level] : pack->getLevels()) {
        if (std::binary_search(files.begin(), files.end(), level.getFileName())) {
            listed.insert(level.getFileName());
        } else {
            engine::Log::diagnostic(AREA, fmt::format("{}: level {} \"{}\" has no file {}{}; it is dropped", folder, id,
                                                      level.getLevelName(), level.getFileName(), LEVEL_EXTENSION));
            gone.push_back(id);
        }
    }
    for (int id : gone) pack->removeLevel(id);
    bool changed = !gone.empty();
    for (const std::string& file : files) {
        if (listed.contains(file)) continue;
        engine::Log::diagnostic(AREA, fmt::format("{}: {}{} joins the catalogue", folder, file, LEVEL_EXTENSION));
        // Each file is added before the next is named, so names and ids take the earlier ones into
        // account: "dune walk" and "dune-walk" both read as "Dune walk", and the second becomes
        // "Dune walk (2)".
        pack->addLevel(entryFor(nextId(*pack), player.freeName(nameFromFile(file)), file));
        changed = true;
    }
    if (changed) {
        // A failed write is only logged: the pack in memory is already right, and the next opening
        // compares the folder again.
        if (engine::Result<> written = player.writeCatalogue(); !written) engine::Log::diagnostic(AREA, written.error());
    }
    return player;
}

std::string PlayerPack::levelFile(const LevelInfo& level) const { return pack_->levelPath(level); }

std::string PlayerPack::proofFile(const LevelInfo& level) const {
    return (fs::path(folder_) / (level.getFileName() + PROOF_EXTENSION)).string();
}

engine::Result<> PlayerPack::writeCatalogue() const {
    return engine::writeWholeFile((fs::path(folder_) / JSONPackInfoParser::PACK_SPEC_FILE).string(),
                                  JSONPackInfoParser::toData(*pack_));
}

std::string PlayerPack::freeName(const std::string& name) const {
    auto taken = [this](const std::string& candidate) {
        return std::any_of(pack_->getLevels().begin(), pack_->getLevels().end(),
                           [&candidate](const auto& entry) { return entry.second.getLevelName() == candidate; });
    };
    std::string candidate = name;
    // Numbers are tried on the original name, from 2 up: with "Dune" and "Dune (2)" taken, the
    // result is "Dune (3)". Names are compared exactly, so "dune" would be free.
    for (int number = 2; taken(candidate); ++number) candidate = fmt::format("{} ({})", name, number);
    return candidate;
}

std::string PlayerPack::newFileName(const std::string& name) const {
    const std::string slug = slugOf(name);
    // Both the disk and the catalogue are asked, as a level file can appear in the folder after
    // opening without being listed. If "dune" is taken in either, "dune-2" is tried next.
    auto taken = [this](const std::string& candidate) {
        std::error_code error;
        if (fs::exists(fs::path(folder_) / (candidate + LEVEL_EXTENSION), error)) return true;
        return std::any_of(pack_->getLevels().begin(), pack_->getLevels().end(),
                           [&candidate](const auto& entry) { return entry.second.getFileName() == candidate; });
    };
    std::string candidate = slug;
    for (int number = 2; taken(candidate); ++number) candidate = fmt::format("{}-{}", slug, number);
    return candidate;
}

// The catalogue comes last because `listLevel` wants the level file in place. Should the program
// stop before that, the next `open` finds the file and lists it. An empty proof is allowed and
// writes no proof file; such a level cannot be exported until it has one.
engine::Result<LevelInfo*> PlayerPack::addLevel(const std::string& name, std::string_view levelText,
                                                std::string_view proofText) {
    if (folder_.empty()) return engine::fail("there is no data folder to keep levels in");
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return engine::fail(fmt::format("{}: {}", folder_, error.message()));
    // Carries only the file name, which is all that `levelFile` and `proofFile` take from an
    // entry.
    LevelInfo files;
    files.setFileName(newFileName(name));
    const std::string levelPath = levelFile(files);
    if (engine::Result<> written = engine::writeWholeFile(levelPath, levelText); !written) return engine::fail(written.error());
    if (!proofText.empty()) {
        if (engine::Result<> written = engine::writeWholeFile(proofFile(files), proofText); !written) {
            // Left in place, the level file would join the catalogue at the next opening although
            // the caller was told that adding failed.
            fs::remove(levelPath, error);
            return engine::fail(written.error());
        }
    }
    engine::Result<LevelInfo*> listed = listLevel(name, files.getFileName());
    if (!listed) {
        fs::remove(levelPath, error);
        // Removing a proof that was never written is not an error, so no test is needed.
        fs::remove(proofFile(files), error);
    }
    return listed;
}

engine::Result<LevelInfo*> PlayerPack::listLevel(const std::string& name, const std::string& fileName) {
    // The id 0 is a placeholder: this entry only serves to build the path, and the real id is
    // taken once the file is known to exist, so a missing file uses up no number.
    const LevelInfo entry = entryFor(0, name, fileName);
    std::error_code missing;
    if (!fs::is_regular_file(levelFile(entry), missing)) return engine::fail(levelFile(entry) + ": missing file");
    const int id = nextId(*pack_);
    pack_->addLevel(entryFor(id, freeName(name), fileName));
    if (engine::Result<> written = writeCatalogue(); !written) {
        // Takes the entry out again so that memory matches the catalogue on disk. The id stays
        // used.
        pack_->removeLevel(id);
        return engine::fail(written.error());
    }
    return pack_->getLevel(id);
}

engine::Result<> PlayerPack::renameLevel(int id, const std::string& name) {
    LevelInfo* level = pack_->getLevel(id);
    if (!level) return engine::fail(fmt::format("no level {} among the player's levels", id));
    const std::string before = level->getLevelName();
    // `freeName` would find the level's own entry and turn an unchanged name into "Dune (2)", so
    // that case goes around it. The file name stays as it was, which keeps the level and its proof
    // together.
    level->setLevelName(before == name ? name : freeName(name));
    if (engine::Result<> written = writeCatalogue(); !written) {
        // The new name had to be in the pack for the catalogue to be written with it, so a failure
        // puts the old one back.
        level->setLevelName(before);
        return written;
    }
    return {};
}

engine::Result<> PlayerPack::removeLevel(int id) {
    LevelInfo* level = pack_->getLevel(id);
    if (!level) return engine::fail(fmt::format("no level {} among the player's levels", id));
    // A copy, because `removeLevel` destroys the entry that `level` points to. It serves both to
    // restore the entry and to find the files to delete.
    const LevelInfo removed = *level;
    pack_->removeLevel(id);
    if (engine::Result<> written = writeCatalogue(); !written) {
        // This puts in a new entry under the same id; pointers taken to the old one stay invalid
        // even though the removal failed.
        pack_->addLevel(removed);
        return written;
    }
    // The catalogue no longer names them: a file left behind would only join it again.
    std::error_code error;
    fs::remove(levelFile(removed), error);
    fs::remove(proofFile(removed), error);
    return {};
}

// Looks for the proof first, so a level that was never beaten fails before its file is parsed.
// Pass the pack's own entry, as `readLevel` ties the data to it.
engine::Result<HeadlessRun::Result> PlayerPack::checkClear(LevelInfo& level) const {
    engine::Result<std::string> proof = readProof(proofFile(level));
    if (!proof) return engine::fail(proof.error());
    engine::Result<LevelData*> data = pack_->readLevel(level);
    if (!data) return engine::fail(data.error());
    // The data comes autoreleased; this reference holds it for the length of the check.
    engine::RefPtr<LevelData> played = *data;
    return ClearCheck::confirm(*played, *proof, levelFile(level));
}

engine::Result<std::string> PlayerPack::exportLevel(int id, const std::string& folder) const {
    LevelInfo* level = pack_->getLevel(id);
    if (!level) return engine::fail(fmt::format("no level {} among the player's levels", id));
    // Nothing is written, not even the folder, unless the proof still wins the level as it now
    // lies on disk.
    if (engine::Result<HeadlessRun::Result> beaten = checkClear(*level); !beaten) return engine::fail(beaten.error());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The share file carries the stored texts themselves, not a level rebuilt from parsed data,
    // which could differ from the one the proof was played on.
    engine::Result<std::string> levelText = files.readUserFile(levelFile(*level), LevelFormat::MAX_FILE_SIZE);
    if (!levelText) return engine::fail(levelText.error());
    engine::Result<std::string> proofText = files.readUserFile(proofFile(*level), Replay::MAX_BYTES);
    if (!proofText) return engine::fail(proofText.error());
    ShareFile share{level->getLevelName(), *levelText, *proofText};
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return engine::fail(fmt::format("{}: {}", folder, error.message()));
    const std::string path = (fs::path(folder) / (level->getFileName() + ShareFile::EXTENSION)).string();
    if (engine::Result<> written = engine::writeWholeFile(path, share.toText()); !written) return engine::fail(written.error());
    return path;
}

// The level must parse and its proof must win before anything is written to the player's folder.
engine::Result<LevelInfo*> PlayerPack::importLevel(const std::string& path) {
    engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(path, ShareFile::MAX_BYTES);
    if (!text) return engine::fail(text.error());
    engine::Result<ShareFile> share = ShareFile::fromText(*text);
    if (!share) return engine::fail(fmt::format("{}: {}", path, share.error()));
    engine::Result<LevelData*> level = JSONLevelParser::fromData(share->level);
    if (!level) return engine::fail(fmt::format("{}: the level cannot be played: {}", path, level.error()));
    engine::RefPtr<LevelData> played = *level;
    // The level is in no pack yet, so a blank entry stands in for the check; `addLevel` makes the
    // lasting one.
    LevelInfo freshEntry;
    played->setLevelInfo(&freshEntry);
    engine::Result<HeadlessRun::Result> beaten = ClearCheck::confirm(*played, share->proof, share->name);
    if (!beaten) return engine::fail(fmt::format("{}: {}", path, beaten.error()));
    // The name is made free and the id is new, so importing one file twice gives two levels, the
    // second with a numbered name.
    return addLevel(share->name, share->level, share->proof);
}

std::vector<std::string> PlayerPack::findShareFiles(const std::vector<std::string>& folders) {
    std::vector<std::string> found;
    for (const std::string& folder : folders) {
        // Marks where this folder's files begin, so that only they are sorted and the folders keep
        // the caller's order. If the first folder gave 3 files, sorting for the second starts at
        // index 3.
        const std::size_t start = found.size();
        std::error_code error;
        // A folder that does not exist adds nothing, and the search goes on with the next.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() == ShareFile::EXTENSION && entry->is_regular_file(error)) {
                found.push_back(entry->path().string());
            }
        }
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.end());
    }
    return found;
}

}  // namespace Tavrino
