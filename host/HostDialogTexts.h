#pragma once

#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "host/AchievementRecord.h"
#include "services/I18NBundle.h"

namespace Tavrino {

/// The texts of the desktop host's own dialogs (the saved-games question and the achievements
/// list) in the player's language, from the host's bundle `TEXTS`: "SyncTitle", "SyncFolder"
/// (the folder's name and its place), "SyncNoFolder", "Save", "Restore", "Cancel",
/// "AchievementsTitle", "NoAchievements" and "Unlocked".
class HostDialogTexts {
public:
    static constexpr const char* TEXTS = "data/i18n/host";

    /// The saved-games question as the player reads it.
    struct SyncQuestion {
        std::string title;
        std::string message;
        std::string save;
        std::string restore;
        std::string cancel;
    };

    /// The host's texts in `languageCode`. Without the bundle's files every text is empty and
    /// the dialogs still open, with their buttons answering as ever.
    explicit HostDialogTexts(const std::string& languageCode = engine::Language::getCurrentCode());

    /// The question about `syncFolder`, named as a player reads it (`readableFolder`); the
    /// no-folder text when it is empty.
    SyncQuestion syncQuestion(const std::string& syncFolder) const;
    std::string achievementsTitle() const;
    /// Each entry, earliest first, with the local date it was first unlocked and its title;
    /// the no-achievements text when there are none.
    std::string achievementsText(const std::vector<AchievementRecord::Entry>& entries,
                                 std::string (*titleOf)(const std::string& name)) const;

    /// A folder as a player reads it: its name, and the folder it is in with the home folder
    /// written "~" ("sync" and "~/.local/share/tavrino"). `home` empty: the player's $HOME.
    struct Folder {
        std::string name;
        std::string place;
    };
    static Folder readableFolder(const std::string& folder, const std::string& home = {});

private:
    Loc::I18NBundle texts_;
};

}  // namespace Tavrino
