#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

TEST(WallClock, GivesTheSystemTimeInWholeSeconds) {
    // std::time reads a coarser clock that can lag a second behind at a boundary, so the
    // bounds come from the same clock the game reads.
    auto systemSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::int64_t before = systemSeconds();
    const std::int64_t now = WallClock::nowSeconds();
    const std::int64_t after = systemSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(WallClock, AnswersFromAReplacementUntilItIsRestored) {
    std::int64_t fake = -5;
    WallClock::setSource([&] { return fake; });
    EXPECT_EQ(WallClock::nowSeconds(), -5);
    fake = 4'000'000'000;
    EXPECT_EQ(WallClock::nowSeconds(), 4'000'000'000) << "beyond 32 bits";
    WallClock::setSource({});
    EXPECT_GE(WallClock::nowSeconds(), std::int64_t{1'600'000'000});
}

}  // namespace
}  // namespace engine
