#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/platform/HostBridge.h"
#include "host/AchievementRecord.h"
#include "host/HostDialogTexts.h"
#include "host/HostSettings.h"

namespace engine {
class KeyValueStore;
class Value;
}  // namespace engine

namespace Tavrino {

/// The platform services of the desktop, answering the game's host messages as a desktop
/// player would expect:
/// - "hasRewardedVideo" / "showRewardedVideo": a video is always available, and showing it
///   plays the desktop's video card over the game ("rewardedVideoSuccess" when watched to the
///   end, "rewardedVideoError" when closed early); `HostSettings::video` fixes both answers
///   without a card.
/// - "showSavedGamesUI": the player chooses to save the progress store to the sync folder, to
///   restore it from there, or to cancel; "synchronizationSuccess" comes only once the file
///   is written or the store replaced, "synchronizationFailure" otherwise, with the store as it
///   was.
/// - "unlockAchievement": recorded with the moment it was first heard on this computer, in the
///   host's own record (repeats change nothing); "showAchievementsUI" shows that record in a
///   dialog, as a platform's achievements screen would. The record's file is written only by a
///   game whose store writes its file (the one that holds the data folder), and only after the
///   store's next flush, so that it never names an achievement the saved progress lacks: the
///   game reports its got achievements at every start, which brings a record that fell behind
///   (a kill between the two writes) up to date.
/// - "showInterstitialAds": accepted and counted, never shown.
/// Each request that expects a reply gets exactly one, through the bridge's queue, so the game
/// hears it on the main thread in a later frame; the other messages get none.
class DesktopHost : public engine::HostEndpoint {
public:
    /// The file in the sync folder that holds the saved progress.
    static constexpr const char* SYNC_FILE_NAME = "tavrino-progress.sqlite";

    /// The file of the achievement record in a data folder.
    static constexpr const char* ACHIEVEMENT_RECORD_FILE_NAME = "host-achievements.txt";

    /// Asks the player the saved-games question.
    using SyncDialog = std::function<SyncAnswer(const HostDialogTexts::SyncQuestion& question)>;
    /// Shows the player the achievements listing (a title and a text).
    using AchievementsDialog = std::function<void(const std::string& title, const std::string& text)>;
    /// Plays a rewarded video and tells once whether it was watched to the end.
    using VideoPlayer = std::function<void(std::function<void(bool watched)> done)>;

    /// The sync folder when none is given: "sync" in `dataDir`, or in the player's default
    /// data folder when `dataDir` is empty; empty when there is no data folder at all.
    static std::string defaultSyncDirectory(const std::string& dataDir);
    /// The achievement record's file in `dataDir`, or in the player's default data folder when
    /// `dataDir` is empty; empty when there is no data folder at all.
    static std::string defaultAchievementRecordFile(const std::string& dataDir);

    /// Answers through `bridge` and saves and restores `store`; neither is owned and both must
    /// outlive the host. An empty `settings.syncDir` makes every save and restore fail. The
    /// dialogs speak `settings.language`, or the player's language as it is when the host is made.
    DesktopHost(engine::HostBridge& bridge, engine::KeyValueStore& store, HostSettings settings);
    /// Flushes the store, so that the achievements heard meanwhile reach the record.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Replaces the saved-games dialog (by default SDL's message box); used when
    /// `HostSettings::sync` gives no answer.
    void setSyncDialog(SyncDialog dialog) { syncDialog_ = std::move(dialog); }
    /// Replaces the achievements dialog (by default SDL's message box).
    void setAchievementsDialog(AchievementsDialog dialog) { achievementsDialog_ = std::move(dialog); }
    /// Replaces the video card (by default `playVideoCard`); used when `HostSettings::video`
    /// gives no answer.
    void setVideoPlayer(VideoPlayer player) { videoPlayer_ = std::move(player); }

    /// Asks the game for its got achievements, once, as a platform does after sign-in. The game
    /// that holds the data folder first removes what writes killed there left behind.
    void start();

    void onMessage(const std::string& name, const engine::Value& value) override;

    /// The achievement names the game has reported on this computer, each once.
    std::set<std::string> getUnlockedAchievements() const;
    /// The text of the achievements dialog: each recorded achievement, earliest first, with its
    /// name in the player's language when the game's texts have it and the local date it was
    /// first unlocked on this computer.
    std::string describeAchievements() const;
    /// The saved-games question about this host's sync folder.
    HostDialogTexts::SyncQuestion syncQuestion() const { return texts_.syncQuestion(settings_.syncDir); }
    /// Interstitial adverts the game asked for in this session.
    int getInterstitialCount() const { return interstitialCount_; }
    /// Where "Save to sync folder" writes; empty without a sync folder.
    std::string getSyncFilePath() const;

private:
    void answerRewardedVideo(bool isShowing);
    void answerSavedGames();
    void recordAchievement(const engine::Value& value);
    /// Writes the achievement record once the store's file holds everything the store holds.
    void saveAchievements();
    /// Runs the player's choice; false when cancelled or failed (the store then unchanged).
    bool synchronize(SyncAnswer answer);

    engine::HostBridge& bridge_;
    engine::KeyValueStore& store_;
    HostSettings settings_;
    HostDialogTexts texts_;
    SyncDialog syncDialog_;
    AchievementsDialog achievementsDialog_;
    AchievementRecord achievements_;
    VideoPlayer videoPlayer_;
    int interstitialCount_ = 0;
};

/// SDL's message box with the text and an OK button; named under `--verbose` when it cannot
/// be shown.
void showAchievementsInMessageBox(const std::string& title, const std::string& text);

/// Shows a `VideoCard` over the running scene, each time with the next play tip; not watched
/// when there is no scene to show it in.
void playVideoCard(std::function<void(bool watched)> done);

/// SDL's message box with the question and its save, restore and cancel buttons; cancel when
/// it cannot be shown or is closed.
SyncAnswer askSyncInMessageBox(const HostDialogTexts::SyncQuestion& question);

}  // namespace Tavrino
