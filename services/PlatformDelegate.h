#pragma once

namespace Tavrino {

class Achievement;
class RewardedVideoListener;
class SynchronizationListener;

/// The platform's services as the game sees them: adverts, rewarded videos, cloud saves and
/// platform achievements.
class PlatformDelegate {
public:
    virtual ~PlatformDelegate() = default;

    virtual void init() = 0;
    virtual void showInterstitialAds() = 0;
    virtual bool isRewardedVideoSupported() = 0;
    /// Not owned; replaces the earlier listener.
    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;
    /// Who hears the rewarded-video answers now; null for nobody.
    virtual RewardedVideoListener* getRewardedVideoListener() const = 0;
    /// Exactly one of the listener's `rewardedVideoSuccess` or `rewardedVideoError` follows.
    virtual void showRewardedVideo() = 0;
    /// The listener's `hasRewardedVideo` follows.
    virtual void hasRewardedVideo() = 0;
    virtual bool isSynchronizationSupported() = 0;
    virtual bool hasPlatformSynchronizationUI() = 0;
    virtual void synchronizationPerformSave() = 0;
    virtual void synchronizationPerformRestore() = 0;
    /// Not owned; replaces the earlier listener.
    virtual void setSynchronizationListener(SynchronizationListener* listener) = 0;
    /// Opens the host's saved-games screen; the synchronisation listener hears how it ended.
    virtual void beginSynchronizationProcess() = 0;
    virtual bool hasPlatformAchievementUI() = 0;
    virtual void showPlatformAchievementUI() = 0;
    virtual void unlockAchievement(Achievement* achievement) = 0;
    virtual void executeDefaultEscapeKeyAction() = 0;
};

}  // namespace Tavrino
