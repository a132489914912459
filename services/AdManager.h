#pragma once

#include <cstdint>

namespace Tavrino {

class PlatformDelegate;

/// Paces interstitial adverts: at most one a minute by the wall clock, counted from the last
/// one shown in this process (a restart allows one at once).
class AdManager {
public:
    /// Seconds that must pass between two adverts.
    static constexpr std::int64_t INTERVAL = 60;

    /// The game's pacer, showing adverts through `PlatformDepended::getInstance()`.
    static AdManager& getInstance();

    /// A pacer of its own that shows adverts through `platform` (tests); not owned.
    explicit AdManager(PlatformDelegate& platform) : platform_(platform) {}
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    /// Shows an advert unless one was shown less than `INTERVAL` seconds ago by the wall clock.
    /// A clock set back since then also counts as too soon.
    void requestShowInterstitialAd();

    /// Wall-clock seconds of the last advert shown, -1 for none.
    std::int64_t getLastShownTime() const { return lastShown_; }

private:
    PlatformDelegate& platform_;
    std::int64_t lastShown_ = -1;
};

}  // namespace Tavrino
