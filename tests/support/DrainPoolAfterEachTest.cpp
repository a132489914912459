#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"

namespace {

/// The director drains the autorelease pool after every frame; tests are frames of their own,
/// so what a test autoreleased is released when it ends (and shows up as a leak if it was
/// never owned properly).
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::getInstance().drain(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return true;
}();

}  // namespace
