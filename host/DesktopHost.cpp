/*
 * Plays the platform's part for the game on a desktop. Requests arrive by name in onMessage, and
 * replies go back through the bridge, either within the same call or, for a video card, when the
 * card reports its end. Where the settings fix an answer it is used at once; otherwise the player
 * is asked. Unlocked achievements go into a record in memory, which is written when the store's
 * flush listener fires. The store must outlive the host, whose destructor still flushes it and
 * takes the listener away.
 */
#include "host/DesktopHost.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Language.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WholeFile.h"
#include "services/I18N.h"
#include "engine/scene/Scene.h"
#include "host/VideoCard.h"
#include "progress/UserDataHandler.h"
#include "services/PlatformDepended.h"

namespace Tavrino {

namespace {

constexpr std::string_view AREA = "HOST";

/// The achievement's name in the player's language, or its identifier without the game's texts.
std::string achievementTitle(const std::string& name) {
    // The lookup may find no bundle, and the bundle may have no text for the name. Both end in an
    // empty title and so in the bare identifier. A name "jumper" is looked up as "jumper_name".
    const Loc::I18NBundle* achievements = Loc::I18N::getInstance().find(Loc::I18N::ACHIEVEMENTS);
    const std::string title = achievements ? achievements->get(fmt::format("{}_name", name)) : std::string();
    return title.empty() ? name : title;
}

}  // namespace

// Only works out the path and creates nothing: "/tmp/d" gives "/tmp/d/sync". Empty when no data
// folder is known, which synchronize later reports as a failure.
std::string DesktopHost::defaultSyncDirectory(const std::string& dataDir) {
    std::string folder = dataDir.empty() ? engine::KeyValueStore::getDefaultDataDirectory() : dataDir;
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / "sync").string();
}

// Follows the same folder rule as the sync directory. An empty result makes AchievementRecord keep
// its names in memory only.
std::string DesktopHost::defaultAchievementRecordFile(const std::string& dataDir) {
    std::string folder = dataDir.empty() ? engine::KeyValueStore::getDefaultDataDirectory() : dataDir;
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / ACHIEVEMENT_RECORD_FILE_NAME).string();
}

// The parameter is moved from first, so the later members read settings_ instead. That relies on
// settings_ being declared before texts_ and achievements_ in the class, as members are
// initialised in the order of declaration.
DesktopHost::DesktopHost(engine::HostBridge& bridge, engine::KeyValueStore& store, HostSettings settings)
    : bridge_(bridge),
      store_(store),
      settings_(std::move(settings)),
      texts_(settings_.language.empty() ? engine::Language::getCurrentCode() : settings_.language),
      syncDialog_(askSyncInMessageBox),
      achievementsDialog_(showAchievementsInMessageBox),
      achievements_(settings_.achievementRecordFile),
      videoPlayer_(playVideoCard) {
    store_.setFlushListener([this] { saveAchievements(); });
}

DesktopHost::~DesktopHost() {
    // A store held in memory has said so already; its record stays unwritten.
    static_cast<void>(store_.flush());
    // The listener holds this host's address, so it must be gone before the host is. It is removed
    // only after the flush, which may still need it to write the last achievements.
    store_.setFlushListener(nullptr);
}

void DesktopHost::start() {
    // Only the folder this process holds: a write of another copy of the game may be under way
    // anywhere else.
    if (!store_.getDataFolder().empty()) engine::WholeFile::removeLeftoversIn(store_.getDataFolder());
    // The name alone carries the meaning; the 0 just fills the value, as in the other deliveries
    // here that have no data.
    bridge_.deliverFromHost(PlatformDepended::RESTORE_ACHIEVEMENTS, engine::Value(0));
}

// Runs from the store's flush and has nobody to return an error to, so a failed write is only
// logged.
void DesktopHost::saveAchievements() {
    // Heard only from a store that writes its file: a second copy of the game, or one whose
    // store cannot be written, keeps its record in memory for the session.
    if (const engine::Result<> saved = achievements_.save(); !saved) engine::Log::diagnosticOnce(AREA, saved.error());
}

// Does not fall back to defaultSyncDirectory itself: whoever fills the settings has to put that
// folder in. An empty result means there is nowhere to sync.
std::string DesktopHost::getSyncFilePath() const {
    if (settings_.syncDir.empty()) return {};
    return (std::filesystem::path(settings_.syncDir) / SYNC_FILE_NAME).string();
}

// Adverts, achievements and unknown names get no reply. The saved-games request is answered before
// this returns, so the game must be ready for a delivery from within its own call.
void DesktopHost::onMessage(const std::string& name, const engine::Value& value) {
    if (name == PlatformDepended::HAS_REWARDED_VIDEO) {
        answerRewardedVideo(false);
    } else if (name == PlatformDepended::SHOW_REWARDED_VIDEO) {
        answerRewardedVideo(true);
    } else if (name == PlatformDepended::SHOW_SAVED_GAMES_UI) {
        answerSavedGames();
    } else if (name == PlatformDepended::UNLOCK_ACHIEVEMENT) {
        recordAchievement(value);
    } else if (name == PlatformDepended::SHOW_INTERSTITIAL_ADS) {
        ++interstitialCount_;
        engine::Log::diagnostic(AREA, "interstitial advert " + std::to_string(interstitialCount_) + " (not shown)");
    } else if (name == PlatformDepended::SHOW_ACHIEVEMENTS_UI) {
        achievementsDialog_(texts_.achievementsTitle(), describeAchievements());
    } else {
        engine::Log::diagnostic(AREA, "unknown message ignored: " + name);
    }
}

void DesktopHost::recordAchievement(const engine::Value& value) {
    const auto& fields = value.asValueMap();
    auto achievement = fields.find(PlatformDepended::ACHIEVEMENT_NAME_KEY);
    if (achievement == fields.end() || achievement->second.getType() != engine::Value::Type::STRING) {
        engine::Log::diagnostic(AREA, "unlockAchievement without a name, ignored");
        return;
    }
    // False for a repeated name, so only the first report is logged. Nothing is written to disk
    // here; that waits for the store's next flush.
    if (achievements_.record(achievement->second.asString(), engine::WallClock::nowSeconds())) {
        engine::Log::diagnostic(AREA, "achievement unlocked: " + achievement->second.asString());
    }
}

std::set<std::string> DesktopHost::getUnlockedAchievements() const {
    std::set<std::string> names;
    for (const AchievementRecord::Entry& entry : achievements_.getEntries()) names.insert(entry.name);
    return names;
}

std::string DesktopHost::describeAchievements() const {
    return texts_.achievementsText(achievements_.getEntries(), achievementTitle);
}

void DesktopHost::answerRewardedVideo(bool isShowing) {
    if (!isShowing) {
        // Without a fixed answer a video is on offer. ERROR counts as available too, so a run can
        // go through the case where a video is offered and then fails: this reply says true, and
        // the later request to show it ends in REWARDED_VIDEO_ERROR.
        const bool available = settings_.video.value_or(VideoAnswer::AVAILABLE) != VideoAnswer::UNAVAILABLE;
        engine::ValueMap reply{{PlatformDepended::HAS_KEY, engine::Value(available)}};
        bridge_.deliverFromHost(PlatformDepended::HAS_REWARDED_VIDEO, engine::Value(std::move(reply)));
        return;
    }
    // Captures this and may be kept by the video player beyond the current call, so the host has
    // to be alive when it is finally called.
    auto answer = [this](bool watched) {
        bridge_.deliverFromHost(watched ? PlatformDepended::REWARDED_VIDEO_SUCCESS : PlatformDepended::REWARDED_VIDEO_ERROR,
                                engine::Value(0));
    };
    if (settings_.video) {
        answer(*settings_.video == VideoAnswer::AVAILABLE);
    } else {
        videoPlayer_(answer);
    }
}

void playVideoCard(std::function<void(bool watched)> done) {
    // Counts across the whole process from 0. The increment sits in the branch taken when there is
    // a scene, so a call without one uses up no number.
    static int shown = 0;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    VideoCard* card = scene ? VideoCard::create(done, shown++) : nullptr;
    // The callback must be called on this path as well, or the game would get no answer to its
    // request.
    if (!card) {
        engine::Log::diagnostic(AREA, "no scene to show the video card in: not watched");
        done(false);
        return;
    }
    scene->addChild(card, VideoCard::Z_ORDER);
}

void DesktopHost::answerSavedGames() {
    // The dialog is opened only when no answer is fixed, so a run with --host-sync never waits for
    // a click.
    const SyncAnswer answer = settings_.sync ? *settings_.sync : syncDialog_(syncQuestion());
    bridge_.deliverFromHost(synchronize(answer) ? PlatformDepended::SYNCHRONIZATION_SUCCESS
                                                : PlatformDepended::SYNCHRONIZATION_FAILURE,
                            engine::Value(0));
}

// Returns false for a cancel as well as for a fault, and the game gets the same failure message
// for both; only the log tells them apart.
bool DesktopHost::synchronize(SyncAnswer answer) {
    if (answer == SyncAnswer::CANCEL) return false;
    const std::string path = getSyncFilePath();
    if (path.empty()) {
        engine::Log::warning(AREA, "no sync folder: no data folder is known (see --sync-dir)");
        return false;
    }
    engine::Result<> result;
    if (answer == SyncAnswer::SAVE) {
        std::error_code fault;
        // The overload with an error code reports a fault there instead of throwing, and a folder
        // that already exists is no fault. Only saving creates the folder.
        std::filesystem::create_directories(settings_.syncDir, fault);
        if (fault) {
            engine::Log::warning(AREA, settings_.syncDir + ": cannot make the sync folder: " + fault.message());
            return false;
        }
        result = store_.exportTo(path);
    } else {
        // The import checks the whole file before it touches the store.
        result = store_.importFrom(path, UserDataHandler::checkImport);
    }
    if (!result.ok()) {
        engine::Log::warning(AREA, result.error());
        return false;
    }
    engine::Log::diagnostic(AREA,
                            (answer == SyncAnswer::SAVE ? "progress saved to " : "progress restored from ") + path);
    return true;
}

void showAchievementsInMessageBox(const std::string& title, const std::string& text) {
    // The box blocks until it is closed. SDL accepts a null parent, so it also works when no
    // window has the keyboard focus.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), SDL_GetKeyboardFocus()) != 0) {
        engine::Log::diagnostic(AREA, std::string("cannot show the achievements dialog: ") + SDL_GetError());
    }
}

SyncAnswer askSyncInMessageBox(const HostDialogTexts::SyncQuestion& question) {
    enum { SAVE_BUTTON, RESTORE_BUTTON, CANCEL_BUTTON };
    const SDL_MessageBoxButtonData buttons[] = {
        {0, SAVE_BUTTON, question.save.c_str()},
        {0, RESTORE_BUTTON, question.restore.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, CANCEL_BUTTON,
         question.cancel.c_str()},
    };
    // The box borrows its texts from the question by pointer, which is enough because
    // SDL_ShowMessageBox returns only after the box is closed.
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), question.title.c_str(),
                                    question.message.c_str(), SDL_arraysize(buttons), buttons, nullptr};
    int pressed = CANCEL_BUTTON;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::Log::warning(AREA, std::string("cannot show the saved-games dialog: ") + SDL_GetError());
        return SyncAnswer::CANCEL;
    }
    // Anything other than the two named buttons counts as a cancel, including a box closed without
    // pressing one.
    switch (pressed) {
        case SAVE_BUTTON: return SyncAnswer::SAVE;
        case RESTORE_BUTTON: return SyncAnswer::RESTORE;
        default: return SyncAnswer::CANCEL;
    }
}

}  // namespace Tavrino
