#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/RefPtr.h"
#include "progress/PackInfo.h"

namespace Tavrino {

class Achievement;
class HistoryListener;
class NotificationLayer;
class ProgressFollower;

/// Where the player's progress meets the game: it loads level packs with the stored progress
/// merged in, restores the other stored parts of the game, and hands every newly got
/// achievement on to the store, the banner overlay, the host and the event history.
/// Main thread only.
class GameProcessManager {
public:
    /// The game's manager, made on first use.
    static GameProcessManager& getInstance();

    GameProcessManager() = default;
    GameProcessManager(const GameProcessManager&) = delete;
    GameProcessManager& operator=(const GameProcessManager&) = delete;

    /// Reads the pack in the asset folder, restores the progress into it and keeps it as the
    /// base pack (a previous base pack is let go). Never null.
    PackInfo* loadBasePackSpec(const std::string& folder);
    /// As `loadBasePackSpec` without keeping the pack: it is autoreleased, and the caller
    /// retains it to use it past the current frame.
    PackInfo* loadPackSpec(const std::string& folder);
    /// The base pack, or null before the first `loadBasePackSpec`.
    PackInfo* getBasePackSpec() const { return basePack_.get(); }

    /// Merges the stored results and openings into the pack's catalogue (a passed level's
    /// successors that were never stored as open are opened and stored), flushes, then
    /// restores the achievements, the skins and the perks, in that order, and then tells the
    /// follower (the sound switches).
    void restoreUserData(PackInfo* pack);

    /// For a got achievement: stores it and pays its reward, shows its banner when an overlay
    /// is set, tells the follower (the host hears of it) and tells the event history ("ach").
    /// Otherwise nothing. Achievements got while the reward is paid have their banners after
    /// this one's.
    void notifyAboutAchievement(Achievement* achievement);
    /// Makes `notifyAboutAchievement` the hub's hand-off of newly got achievements.
    void listenForAchievements(HistoryListener& hub);

    NotificationLayer* getNotificationLayer() const { return notificationLayer_; }
    /// The overlay that shows the banners (not owned; it lives as long as the game's scene).
    void setNotificationLayer(NotificationLayer* layer) { notificationLayer_ = layer; }
    /// Who hears of restores and got achievements after the manager's own work, for every
    /// manager (not owned; null for nobody). The game's services, at start-up.
    static void setFollower(ProgressFollower* follower);

private:
    engine::RefPtr<PackInfo> basePack_;
    NotificationLayer* notificationLayer_ = nullptr;
    /// Banners in the order their achievements were got, each filled once its achievement is
    /// stored and paid; the front ones go to the overlay as soon as they are filled.
    std::deque<Achievement*> bannerSlots_;
    /// The number of banner slots handed on so far: the absolute index of the front slot.
    std::size_t firstBannerSlot_ = 0;
};

}  // namespace Tavrino
