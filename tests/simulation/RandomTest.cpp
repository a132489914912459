/*
 * Checks the bound of Random::next for signed and unsigned arguments: draws run from 0 up to, but
 * not including, the bound.
 */
#include "simulation/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace Tavrino {
namespace {

TEST(Random, DrawsEveryValueBelowTheBoundAndNothingElse) {
    std::set<int> seen;
    std::set<unsigned> seenUnsigned;
    for (int i = 0; i < 400; ++i) {
        seen.insert(Random::next(3));
        seenUnsigned.insert(Random::next(2u));
    }
    // 400 draws miss one of three values with a chance of about 1e-70.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seenUnsigned, (std::set<unsigned>{0u, 1u}));
}

TEST(Random, GivesZeroWhenThereIsOnlyOneOrNoValueToDraw) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::next(1), 0);
        EXPECT_EQ(Random::next(1u), 0u);
    }
    // A bound of zero or below leaves no value to draw and gives 0 instead of an error.
    EXPECT_EQ(Random::next(0), 0);
    EXPECT_EQ(Random::next(-5), 0);
    EXPECT_EQ(Random::next(0u), 0u);
}

}  // namespace
}  // namespace Tavrino
