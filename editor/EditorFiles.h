#pragma once

#include <string>

#include "engine/core/Result.h"
#include "simulation/LevelDescription.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// The files of a level the player makes: the level file itself (NAME.json), the autosave beside
/// it (NAME.json.autosave) and the proof that it can be won (NAME.proof, the winning replay). Every
/// write is whole or nothing: a kill or a full disk leaves the file as it was.
class EditorFiles {
public:
    static std::string autosavePathOf(const std::string& levelPath);
    /// NAME.proof for NAME.json; the level path with ".proof" added for any other name.
    static std::string proofPathOf(const std::string& levelPath);

    /// The level in the file; fails with the reader's line naming the file.
    static engine::Result<LevelDescription> read(const std::string& path);
    /// Writes the level whole; fails with one line naming the file and the reason.
    static engine::Result<> write(const std::string& path, const LevelDescription& level);
    /// The autosave beside the level, written whole.
    static engine::Result<> writeAutosave(const std::string& levelPath, const LevelDescription& level);
    /// Whether an autosave is there that is newer than the level file (or the level file is gone):
    /// the work of an editor that ended without saving.
    static bool hasNewerAutosave(const std::string& levelPath);
    /// Takes the autosave away once the level is saved or the player declined it.
    static void dropAutosave(const std::string& levelPath);
    /// Moves a level file the editor could not read out of the way, to NAME.json.unreadable (or
    /// .unreadable-2, -3, ... when that is taken), so that saving the new level loses none of it;
    /// gives the path it went to, or fails with one line when it could not be moved.
    static engine::Result<std::string> setAside(const std::string& levelPath);
    /// The winning replay beside the level, written whole.
    static engine::Result<> writeProof(const std::string& levelPath, const Replay& replay);
};

}  // namespace Tavrino
