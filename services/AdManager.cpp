/*
 * Passes advert requests on to the platform and drops those that come too soon.
 */
#include "services/AdManager.h"

#include "engine/platform/WallClock.h"
#include "services/PlatformDepended.h"

namespace Tavrino {

AdManager& AdManager::getInstance() {
    static AdManager instance(PlatformDepended::getInstance());
    return instance;
}

void AdManager::requestShowInterstitialAd() {
    const std::int64_t now = engine::WallClock::nowSeconds();
    // After an advert at 100, a request at 159 is dropped and one at 160 passes.
    if (lastShown_ >= 0 && now - lastShown_ < INTERVAL) return;
    platform_.showInterstitialAds();
    lastShown_ = now;
}

}  // namespace Tavrino
