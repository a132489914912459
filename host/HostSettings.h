#pragma once

#include <optional>
#include <string>

namespace Tavrino {

/// The desktop host's fixed answer to the game's rewarded-video questions.
enum class VideoAnswer {
    AVAILABLE,    ///< a video is offered and, when shown, watched to the end
    UNAVAILABLE,  ///< no video is offered; one shown anyway fails
    ERROR,        ///< a video is offered but fails when shown
};

/// The desktop host's answer to the saved-games dialog, given without showing it.
enum class SyncAnswer { SAVE, RESTORE, CANCEL };

/// How the desktop host answers the game, from the command line.
struct HostSettings {
    /// Unset: a video is always available and plays as the desktop's video card.
    std::optional<VideoAnswer> video;
    /// Unset: the player chooses in a dialog (cancelled when there is no window).
    std::optional<SyncAnswer> sync;
    /// The folder the progress is saved to and restored from; empty for "sync" in the data folder.
    std::string syncDir;
    /// The file of the host's own record of unlocked achievements; empty keeps it in memory.
    std::string achievementRecordFile;
    /// The language of the host's dialogs; empty for the player's (`--lang`, else the locale).
    std::string language;
};

}  // namespace Tavrino
