#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/platform/HostBridge.h"
#include "engine/platform/WallClock.h"
#include "services/AdManager.h"
#include "services/PlatformDepended.h"
#include "tests/services/support/RecordingHost.h"

namespace Tavrino::test {

/// Counts the interstitial adverts the game's pacer (`AdManager::getInstance()`) sends to the
/// host. The wall clock moves on by the pacing interval at every look, so no request is ever
/// too soon and every request the game makes is counted. While it exists it is the host of the
/// game's bridge and the source of the wall clock.
class AdvertCounter {
public:
    AdvertCounter() {
        // From the later of now and the last advert the pacer has shown, whatever clock it had.
        const std::int64_t start = std::max(engine::WallClock::nowSeconds(), AdManager::getInstance().getLastShownTime());
        engine::WallClock::setSource([this, start] { return start + ++looks_ * AdManager::INTERVAL; });
    }
    ~AdvertCounter() { engine::WallClock::setSource(nullptr); }
    AdvertCounter(const AdvertCounter&) = delete;
    AdvertCounter& operator=(const AdvertCounter&) = delete;

    /// The adverts shown since the counter was made.
    int count() const {
        const auto names = host_.names();
        return static_cast<int>(std::count(names.begin(), names.end(), PlatformDepended::SHOW_INTERSTITIAL_ADS));
    }

private:
    RecordingHost host_{engine::HostBridge::getInstance()};
    std::int64_t looks_ = 0;
};

}  // namespace Tavrino::test
