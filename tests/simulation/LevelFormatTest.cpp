/*
 * Compares the level format's rules with their use: the listener kinds it lists must be ones the
 * factory accepts, and the footprint and coordinate functions must give the expected cells and
 * bounds.
 */
#include "simulation/LevelFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "simulation/BallListenerFactory.h"

namespace Tavrino {
namespace {

TEST(LevelFormat, EveryKindItNamesIsOneTheGameMakes) {
    for (const char* kind : LevelFormat::LISTENER_KINDS) {
        EXPECT_TRUE(LevelFormat::isListenerKind(kind));
        EXPECT_NO_THROW(BallListenerFactory::forName(kind, engine::Vec2(1, 1), BallHandler::TOP, {})) << kind;
    }
    // Format and factory must refuse the same names. The match is exact, so "Ring" is no kind
    // although "ring" is.
    for (const char* other : {"Ring", "bubble", "exit", ""}) {
        EXPECT_FALSE(LevelFormat::isListenerKind(other)) << other;
        EXPECT_THROW(BallListenerFactory::forName(other, engine::Vec2(1, 1), BallHandler::TOP, {}),
                     std::invalid_argument)
            << other;
    }
}

TEST(LevelFormat, GivesTheCellsEachObjectTakes) {
    struct Case {
        const char* kind;
        const char* direction;
        const char* size;
        LevelFormat::Footprint footprint;
    };
    // Each object is placed at (4, 6). A big spike covers two cells along its direction: to the
    // left it starts one column earlier, at x 3, and to the top one row earlier, at y 5, while
    // right and bottom keep the start and just grow. With no direction a big spike takes one cell,
    // like a small one.
    const Case cases[] = {
        {"ring", "left", "big", {4, 6, 2, 2}},      {"leavesite", "", "", {4, 6, 2, 2}},
        {"spike", "left", "big", {3, 6, 2, 1}},     {"spike", "right", "big", {4, 6, 2, 1}},
        {"spike", "top", "big", {4, 5, 1, 2}},      {"spike", "bottom", "big", {4, 6, 1, 2}},
        {"spike", "top", "small", {4, 6, 1, 1}},    {"spike", "", "big", {4, 6, 1, 1}},
        {"life", "", "", {4, 6, 1, 1}},
    };
    for (const Case& c : cases) {
        LevelFormat::Footprint got = LevelFormat::footprintOf(c.kind, c.direction, c.size, 4, 6);
        EXPECT_EQ(got.x, c.footprint.x) << c.kind << " " << c.direction << " " << c.size;
        EXPECT_EQ(got.y, c.footprint.y) << c.kind << " " << c.direction << " " << c.size;
        EXPECT_EQ(got.width, c.footprint.width) << c.kind << " " << c.direction << " " << c.size;
        EXPECT_EQ(got.height, c.footprint.height) << c.kind << " " << c.direction << " " << c.size;
    }
}

TEST(LevelFormat, TakesOnlyFiniteCoordinatesWithinItsBound) {
    // The bound itself is included; half a unit beyond it is not.
    EXPECT_TRUE(LevelFormat::isCoordinate(-1000000));
    EXPECT_TRUE(LevelFormat::isCoordinate(2.5));
    EXPECT_FALSE(LevelFormat::isCoordinate(1000000.5));
    // Comparisons with NaN are false, so a check that looks for values out of range would let it
    // through.
    EXPECT_FALSE(LevelFormat::isCoordinate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(LevelFormat::isCoordinate(-std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace Tavrino
