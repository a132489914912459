/*
 * Tests the pause between full-screen adverts by moving a fake wall clock and counting the
 * messages that reach a recording host. A request passes from the ad manager through the platform
 * layer and the bridge to the host, or stops in the manager when it comes too soon.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/WallClock.h"
#include "services/PlatformDepended.h"
#include "tests/services/support/RecordingHost.h"

namespace Tavrino {
namespace {

/// A pacer over a recording host, on a wall clock the test sets.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::setSource([this] { return now; });
    }
    // The clock source captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::WallClock::setSource(nullptr); }

    std::int64_t now = 1'700'000'000;
    // Declared in the order of use, as each object below is built from an earlier one.
    engine::HostBridge bridge;
    RecordingHost host{bridge};
    PlatformDepended platform{bridge};
    AdManager ads{platform};
};

TEST_F(AdManagerTest, ShowsAtMostOneAdvertAMinute) {
    const struct Case {
        const char* name;
        std::int64_t secondsAfterStart;
        bool shown;
    } requests[] = {
        {"the first in this process", 0, true},
        {"30 s later", 30, false},
        {"59 s later", 59, false},
        {"61 s after the first", 61, true},
        {"a minute after that, to the second", 121, true},
        {"the clock set back", 100, false},
        {"the clock set far back", -1000, false},
        {"a minute after the last one shown", 181, true},
    };
    const std::int64_t start = now;
    // The pause counts from the last advert shown, and a refused request does not restart it: 61
    // passes although 59 was just refused. Exactly 60 seconds is enough, as 121 - 61 shows.
    for (const auto& request : requests) {
        SCOPED_TRACE(request.name);
        now = start + request.secondsAfterStart;
        host.messages.clear();
        ads.requestShowInterstitialAd();
        EXPECT_EQ(host.messages.size(), request.shown ? 1u : 0u);
        if (request.shown) {
            EXPECT_EQ(host.messages[0].first, "showInterstitialAds");
            EXPECT_EQ(ads.getLastShownTime(), now);
        }
    }
}

TEST_F(AdManagerTest, ANewProcessMayShowOneAtOnce) {
    ads.requestShowInterstitialAd();
    AdManager afterRestart(platform);
    // -1 means that none was shown yet; the time belongs to the manager object, so a new one does
    // not wait.
    EXPECT_EQ(afterRestart.getLastShownTime(), -1);
    afterRestart.requestShowInterstitialAd();
    EXPECT_EQ(host.messages.size(), 2u);
}

}  // namespace
}  // namespace Tavrino
