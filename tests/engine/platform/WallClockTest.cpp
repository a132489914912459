#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

TEST(WallClock, GivesTheSystemTimeInWholeSeconds) {
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = WallClock::nowSeconds();
    const std::int64_t after = std::time(nullptr);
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
