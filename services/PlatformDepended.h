#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/PlatformDelegate.h"

namespace engine {
class HostBridge;
class Value;
}  // namespace engine

namespace Tavrino {

/// The game's one speaker on the host bridge. Requests go out as named messages; the host's
/// replies come back, between frames on the main thread, through the handlers registered here,
/// which pass them to the current listener. A request that expects a reply registers its group
/// of handlers before it sends; the first reply unregisters the group, so a late or stray reply
/// is dropped.
///
/// Messages to the host (each with the integer 0 unless said):
///   "showInterstitialAds", "showRewardedVideo" (reply group "R"), "hasRewardedVideo" ("HR"),
///   "showSavedGamesUI" ("S"), "showAchievementsUI", "unlockAchievement" with {"name": NAME}.
/// Replies: "R": "rewardedVideoError", "rewardedVideoSuccess"; "HR": "hasRewardedVideo" with
/// {"has": bool}; "S": "synchronizationSuccess", "synchronizationFailure"; "A":
/// "restoreAchievements", registered by `init` for good, answered with one "unlockAchievement"
/// per got achievement.
class PlatformDepended : public PlatformDelegate {
public:
    static constexpr const char* SHOW_INTERSTITIAL_ADS = "showInterstitialAds";
    static constexpr const char* SHOW_REWARDED_VIDEO = "showRewardedVideo";
    static constexpr const char* HAS_REWARDED_VIDEO = "hasRewardedVideo";
    static constexpr const char* SHOW_SAVED_GAMES_UI = "showSavedGamesUI";
    static constexpr const char* SHOW_ACHIEVEMENTS_UI = "showAchievementsUI";
    static constexpr const char* UNLOCK_ACHIEVEMENT = "unlockAchievement";
    static constexpr const char* ACHIEVEMENT_NAME_KEY = "name";

    static constexpr const char* ACHIEVEMENTS_GROUP = "A";
    static constexpr const char* RESTORE_ACHIEVEMENTS = "restoreAchievements";
    static constexpr const char* REWARDED_VIDEO_GROUP = "R";
    static constexpr const char* REWARDED_VIDEO_ERROR = "rewardedVideoError";
    static constexpr const char* REWARDED_VIDEO_SUCCESS = "rewardedVideoSuccess";
    static constexpr const char* HAS_REWARDED_VIDEO_GROUP = "HR";
    static constexpr const char* HAS_KEY = "has";
    static constexpr const char* SYNCHRONIZATION_GROUP = "S";
    static constexpr const char* SYNCHRONIZATION_SUCCESS = "synchronizationSuccess";
    static constexpr const char* SYNCHRONIZATION_FAILURE = "synchronizationFailure";

    /// The game's speaker on `engine::HostBridge::getInstance()`, made on first use.
    static PlatformDepended& getInstance();

    /// A speaker on a bridge of its own (tests); the bridge must outlive it.
    explicit PlatformDepended(engine::HostBridge& bridge) : bridge_(bridge) {}
    PlatformDepended(const PlatformDepended&) = delete;
    PlatformDepended& operator=(const PlatformDepended&) = delete;

    /// Registers the answer to the host's "restoreAchievements". Once, at start-up.
    void init() override;
    /// Only through `AdManager`, which paces them.
    void showInterstitialAds() override;
    bool isRewardedVideoSupported() override { return true; }
    void setRewardedVideoListener(RewardedVideoListener* listener) override { rewardedVideoListener_ = listener; }
    void showRewardedVideo() override;
    void hasRewardedVideo() override;
    bool isSynchronizationSupported() override { return true; }
    bool hasPlatformSynchronizationUI() override { return true; }
    /// Saving and restoring happen inside the host's saved-games screen.
    void synchronizationPerformSave() override {}
    void synchronizationPerformRestore() override {}
    void setSynchronizationListener(SynchronizationListener* listener) override { synchronizationListener_ = listener; }
    void beginSynchronizationProcess() override;
    bool hasPlatformAchievementUI() override { return true; }
    void showPlatformAchievementUI() override;
    void unlockAchievement(Achievement* achievement) override;
    /// Sends "unlockAchievement" for every got achievement, as the answer to the host's
    /// "restoreAchievements" does. The game also sends them once its stored progress is restored:
    /// the host's request comes in the first frame, before the start-up has read the store.
    void restoreAchievements();
    /// The desktop's answer to the back key that no screen took: the action the game set
    /// with `setDefaultEscapeKeyAction`, or nothing.
    void executeDefaultEscapeKeyAction() override {
        if (defaultEscapeKeyAction_) defaultEscapeKeyAction_();
    }
    /// On the desktop the game itself decides (it asks whether to quit); set at start-up.
    void setDefaultEscapeKeyAction(std::function<void()> action) { defaultEscapeKeyAction_ = std::move(action); }

    RewardedVideoListener* getRewardedVideoListener() const override { return rewardedVideoListener_; }
    SynchronizationListener* getSynchronizationListener() const { return synchronizationListener_; }

private:
    void onRewardedVideoReply(bool success);
    void onHasRewardedVideoReply(const engine::Value& reply);
    void onSynchronizationReply(bool success);

    engine::HostBridge& bridge_;
    RewardedVideoListener* rewardedVideoListener_ = nullptr;
    SynchronizationListener* synchronizationListener_ = nullptr;
    std::function<void()> defaultEscapeKeyAction_;
};

}  // namespace Tavrino
