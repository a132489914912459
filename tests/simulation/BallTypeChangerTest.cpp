/*
 * Plays short levels in which the ball is pushed right into a block that alters its size,
 * levitation, speed or gravity. Each case builds a level text with corridorWith, loads it into a
 * PlayedLevel, holds the right direction while watching the ball through a predicate, and then
 * checks where the ball stopped. The second test covers a ball that already has the size the block
 * would give.
 */
#include "simulation/BallTypeChanger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simulation/BuiltInIds.h"
#include "tests/simulation/support/PlayedLevel.h"

namespace Tavrino {
namespace {

/// A corridor with a floor; the ball spawns at the left and the block stands in its way at x 5.
std::string corridorWith(const std::string& block, const char* ballType) {
    // The block argument is a run of JSON members without braces, because the text around it opens
    // and closes the listener object. The floor row lists 12 ids to match the width of 12.
    return std::string(R"({"size": {"width": 12, "height": 4},
        "spawnInfo": {"position": {"x": 1, "y": 2}, "type": ")") +
           ballType + R"("}, "blocks": [[], [], [], [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]],
        "listeners": [{"position": {"x": 5, "y": 2}, )" + block + "}]}";
}

TEST(BallTypeChanger, BumpingIntoABlockChangesTheBallInPlay) {
    struct Case {
        const char* block;
        const char* ballType;
        std::function<bool(const BallHandler&)> changed;
    };
    const Case cases[] = {
        {R"("type": "inflater", "direction": "top")", "small",
         [](const BallHandler& ball) { return ball.getSize() == BallHandler::BIG; }},
        {R"("type": "deflater")", "big", [](const BallHandler& ball) { return ball.getSize() == BallHandler::SMALL; }},
        {R"("type": "levitation")", "small", [](const BallHandler& ball) { return ball.getLevitationEnabled(); }},
        {R"("type": "speed")", "small",
         [](const BallHandler& ball) { return ball.getSpeedMultiplier() == BuiltInIds::ENHANCED_SPEED; }},
        {R"("type": "helium")", "small",
         [](const BallHandler& ball) { return ball.getGravityMultiplier() == BuiltInIds::REVERSED_GRAVITY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        test::PlayedLevel played(corridorWith(c.block, c.ballType));
        // The predicate must be false at the start; otherwise holdUntil could succeed without the
        // ball having met the block.
        EXPECT_FALSE(c.changed(played.game->getBall()));
        EXPECT_TRUE(played.holdUntil(BallHandler::RIGHT, c.changed, 300));
        EXPECT_LT(played.game->getBall().getPosition().x, 5.5f) << "the block is solid";
    }
}

TEST(BallTypeChanger, BallThatAlreadyHasTheSizeOnlyBumpsIntoTheBlock) {
    struct Case {
        const char* block;
        const char* ballType;
        BallHandler::Size size;
    };
    const Case cases[] = {
        {R"("type": "inflater", "direction": "top")", "big", BallHandler::BIG},
        {R"("type": "deflater")", "small", BallHandler::SMALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        test::PlayedLevel played(corridorWith(c.block, c.ballType));
        // The predicate is inverted here: it turns true if the size departs from the expected one,
        // so the hold is meant to end with false.
        bool changed = played.holdUntil(
            BallHandler::RIGHT, [&](const BallHandler& ball) { return ball.getSize() != c.size; }, 180);
        EXPECT_FALSE(changed);
        // The block's left face is at x 5. A small ball of radius 0.5 stops near 4.5 and a big one
        // of radius 0.675 near 4.325, so both fall between the two bounds.
        EXPECT_LT(played.game->getBall().getPosition().x, 5) << "it stops against the block";
        EXPECT_GT(played.game->getBall().getPosition().x, 3.5f) << "it reached the block";
    }
}

}  // namespace
}  // namespace Tavrino
