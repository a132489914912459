#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "progress/PackInfo.h"
#include "simulation/HeadlessRun.h"

namespace Tavrino {

class LevelInfo;

/// The player's own levels: the folder "mylevels" in the data folder, a pack in the shipped
/// pack's catalogue format (packspec.json, internal name "mylevels", so that the store keeps
/// their results apart from the shipped levels'), the levels' files (NAME.json) and their
/// proofs (NAME.proof), which the editor writes when the author wins the level after the last
/// change.
///
/// Every change rewrites the catalogue whole. Opening never fails: a missing folder is an empty
/// pack; a damaged catalogue is named under --verbose and the level files found in the folder are
/// listed again under their file names, so that it costs names, never levels; an entry whose file
/// has gone is dropped, and a level file the catalogue does not list joins it.
class PlayerPack {
public:
    static constexpr const char* FOLDER = "mylevels";
    static constexpr const char* INTERNAL_NAME = "mylevels";
    static constexpr const char* LEVEL_EXTENSION = ".json";
    static constexpr const char* PROOF_EXTENSION = ".proof";
    /// Where exported levels go, and imported ones are looked for, in the data folder.
    static constexpr const char* SHARED_FOLDER = "shared";
    /// Where the pack keeps the last id it gave (the store keeps a level's results under its
    /// id, so a deleted level's id is never given again).
    static constexpr const char* LAST_ID_KEY = "mylevels_lastid";

    /// Whether the level is one of a player's own, which its pack's internal name tells: such a
    /// level keeps its results, but its games pay nothing and count for no achievement.
    static bool holds(const LevelInfo& level);

    /// The pack in `dataFolder` (absolute; empty when the game has no data folder, and then
    /// every change fails).
    static PlayerPack open(const std::string& dataFolder);

    /// The catalogue, with the stored results merged in by whoever shows it.
    PackInfo& getPack() const { return *pack_; }
    /// The pack's folder; empty without a data folder.
    const std::string& getFolder() const { return folder_; }
    std::string levelFile(const LevelInfo& level) const;
    std::string proofFile(const LevelInfo& level) const;

    /// A new level called `name` with the file `levelText` (and the proof, when not empty), under
    /// a file name made from the name. Fails, with the pack as it was, when a file cannot be
    /// written.
    engine::Result<LevelInfo*> addLevel(const std::string& name, std::string_view levelText,
                                        std::string_view proofText = {});
    /// A file name no level of the pack uses, made from `name`: for a level the editor is to make.
    std::string newFileName(const std::string& name) const;
    /// Lists the level file `fileName` of the pack's folder, made meanwhile (by the editor),
    /// under `name`, or the name with a number when the pack has one such already. Fails when
    /// there is no such file or the catalogue cannot be written.
    engine::Result<LevelInfo*> listLevel(const std::string& name, const std::string& fileName);
    /// Gives the level another name; its files keep theirs.
    engine::Result<> renameLevel(int id, const std::string& name);
    /// Forgets the level and removes its file and its proof.
    engine::Result<> removeLevel(int id);

    /// The clear check on the level's files as they stand: the winning run of its proof, or why
    /// the level is not yet beaten.
    engine::Result<HeadlessRun::Result> checkClear(LevelInfo& level) const;
    /// Writes the beaten level's share file into `folder` (made when missing) and gives its path;
    /// a level that is not beaten is refused with the clear check's line.
    engine::Result<std::string> exportLevel(int id, const std::string& folder) const;
    /// Adds the level of the share file at `path`, under its name, or the name with a number
    /// when the pack has one such already. Refuses in one line a file past the share file's
    /// bounds, one that holds no playable level, or one whose proof does not win the level.
    engine::Result<LevelInfo*> importLevel(const std::string& path);

    /// The share files in these folders, folder by folder in the order given and by name in each;
    /// a missing folder has none.
    static std::vector<std::string> findShareFiles(const std::vector<std::string>& folders);

private:
    PlayerPack(std::string folder, PackInfo* pack) : folder_(std::move(folder)), pack_(pack) {}
    engine::Result<> writeCatalogue() const;
    /// A name the pack does not have yet: `name`, or `name (2)`, `name (3)`...
    std::string freeName(const std::string& name) const;

    std::string folder_;
    engine::RefPtr<PackInfo> pack_;
};

}  // namespace Tavrino
