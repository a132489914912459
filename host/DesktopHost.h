#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/platform/HostBridge.h"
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
/// - "unlockAchievement": recorded here (repeats change nothing); "showAchievementsUI" and
///   "showInterstitialAds": accepted, the adverts counted, never shown.
/// Each request that expects a reply gets exactly one, through the bridge's queue, so the game
/// hears it on the main thread in a later frame; the other messages get none.
class DesktopHost : public engine::HostEndpoint {
public:
    /// The file in the sync folder that holds the saved progress.
    static constexpr const char* SYNC_FILE_NAME = "tavrino-progress.sqlite";

    /// What the saved-games dialog asks the player.
    using SyncDialog = std::function<SyncAnswer(const std::string& syncFolder)>;
    /// Plays a rewarded video and tells once whether it was watched to the end.
    using VideoPlayer = std::function<void(std::function<void(bool watched)> done)>;

    /// The sync folder when none is given: "sync" in `dataDir`, or in the player's default
    /// data folder when `dataDir` is empty; empty when there is no data folder at all.
    static std::string defaultSyncDirectory(const std::string& dataDir);

    /// Answers through `bridge` and saves and restores `store`; neither is owned and both must
    /// outlive the host. An empty `settings.syncDir` makes every save and restore fail.
    DesktopHost(engine::HostBridge& bridge, engine::KeyValueStore& store, HostSettings settings);

    /// Replaces the saved-games dialog (by default SDL's message box); used when
    /// `HostSettings::sync` gives no answer.
    void setSyncDialog(SyncDialog dialog) { syncDialog_ = std::move(dialog); }
    /// Replaces the video card (by default `playVideoCard`); used when `HostSettings::video`
    /// gives no answer.
    void setVideoPlayer(VideoPlayer player) { videoPlayer_ = std::move(player); }

    /// Asks the game for its got achievements, once, as a platform does after sign-in.
    void start();

    void onMessage(const std::string& name, const engine::Value& value) override;

    /// The achievement names the game has reported, each once.
    const std::set<std::string>& getUnlockedAchievements() const { return unlockedAchievements_; }
    /// Interstitial adverts the game asked for in this session.
    int getInterstitialCount() const { return interstitialCount_; }
    /// Where "Save to sync folder" writes; empty without a sync folder.
    std::string getSyncFilePath() const;

private:
    void answerRewardedVideo(bool isShowing);
    void answerSavedGames();
    /// Runs the player's choice; false when cancelled or failed (the store then unchanged).
    bool synchronize(SyncAnswer answer);

    engine::HostBridge& bridge_;
    engine::KeyValueStore& store_;
    HostSettings settings_;
    SyncDialog syncDialog_;
    VideoPlayer videoPlayer_;
    std::set<std::string> unlockedAchievements_;
    int interstitialCount_ = 0;
};

/// Shows a `VideoCard` over the running scene, each time with the next play tip; not watched
/// when there is no scene to show it in.
void playVideoCard(std::function<void(bool watched)> done);

/// SDL's message box with "Save to sync folder", "Restore from sync folder" and "Cancel";
/// cancel when it cannot be shown or is closed.
SyncAnswer askSyncInMessageBox(const std::string& syncFolder);

}  // namespace Tavrino
