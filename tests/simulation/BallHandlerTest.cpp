/*
 * Checks the ball's own state: its size, its ground state and the multiplier that grows over
 * chained bounces. Contacts are reported by sensor side and block id. The side and the sign of
 * gravity decide whether the ball stands on something, while the id decides whether a bounce chain
 * goes on. The tests call these reports by hand in the order landing, jump, leaving, since the
 * multiplier depends on that order.
 */
#include "simulation/BallHandler.h"

#include <gtest/gtest.h>

namespace Tavrino {
namespace {

// Ids 21 and 23 carry a bounce chain on; the other ids used here, 0 for an object's body among
// them, start it over.
constexpr int WALL_BLOCK = 1;
constexpr int BOUNCE_BLOCK = 21;
constexpr int BOUNCE_HALF_BLOCK = 23;
constexpr int OBJECT_BODY = 0;

TEST(BallHandler, StartsSmallAtRestInTheAirWithNormalMultipliers) {
    BallHandler ball;
    EXPECT_EQ(ball.getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(ball.getSpeed(), engine::Vec2(0, 0));
    EXPECT_EQ(ball.getSize(), BallHandler::SMALL);
    EXPECT_FALSE(ball.getLevitationEnabled());
    EXPECT_EQ(ball.getSpeedMultiplier(), 1.0f);
    EXPECT_EQ(ball.getGravityMultiplier(), 1.0f);
    EXPECT_EQ(ball.getJumpEffectMultiplier(), 1.0f);
    // A position state of 1 means in the air and 0 means on the ground.
    EXPECT_EQ(ball.getPositionState(), 1);
}

TEST(BallHandler, StandsOnWhateverTheSensorOnTheGravitySideTouches) {
    struct Case {
        const char* name;
        float gravity;
        int bottomContacts;
        int topContacts;
        bool levitation;
        int expected;
    };
    // Gravity above zero looks at the bottom sensor; zero or below looks at the top one. With
    // gravity 0, a bottom contact therefore still gives 1 and a top contact gives 0. Levitation
    // gives 0 without any contact.
    const Case cases[] = {
        {"in the air", 1, 0, 0, false, 1},
        {"on the ground", 1, 1, 0, false, 0},
        {"on two surfaces", 1, 2, 0, false, 0},
        {"touching only the ceiling", 1, 0, 1, false, 1},
        {"levitating in the air", 1, 0, 0, true, 0},
        {"helium, floor under the ball", -1, 2, 0, false, 1},
        {"helium, against the ceiling", -1, 0, 1, false, 0},
        {"no gravity: the ceiling counts", 0, 1, 0, false, 1},
        {"no gravity against the ceiling", 0, 0, 1, false, 0},
        {"helium, levitating", -1, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallHandler ball;
        ball.setGravityMultiplier(c.gravity);
        ball.setLevitationEnabled(c.levitation);
        for (int i = 0; i < c.bottomContacts; ++i) ball.registerGroundCollision(BallHandler::BOTTOM, WALL_BLOCK);
        for (int i = 0; i < c.topContacts; ++i) ball.registerGroundCollision(BallHandler::TOP, WALL_BLOCK);
        EXPECT_EQ(ball.getPositionState(), c.expected);
    }
}

TEST(BallHandler, IsInTheAirAgainWhenItsLastContactEnds) {
    BallHandler ball;
    ball.registerGroundCollision(BallHandler::BOTTOM, WALL_BLOCK);
    ball.registerGroundCollision(BallHandler::BOTTOM, BOUNCE_BLOCK);
    // Contacts are counted, so losing one of two leaves the ball on the ground, whichever block it
    // was.
    ball.unregisterGroundCollision(BallHandler::BOTTOM, WALL_BLOCK);
    EXPECT_EQ(ball.getPositionState(), 0);
    ball.unregisterGroundCollision(BallHandler::BOTTOM, BOUNCE_BLOCK);
    EXPECT_EQ(ball.getPositionState(), 1);
}

/// Lands on a surface, jumps and leaves it again, as the physics reports it.
float jumpFrom(BallHandler& ball, int blockId) {
    ball.registerGroundCollision(BallHandler::BOTTOM, blockId);
    ball.jump();
    // The multiplier is read before the contact ends, because a completed contact with a bounce
    // block already counts towards the next jump.
    float used = ball.getJumpEffectMultiplier();
    ball.unregisterGroundCollision(BallHandler::BOTTOM, blockId);
    return used;
}

TEST(BallHandler, JumpsHigherWithEveryChainedJumpFromBounceBlocks) {
    BallHandler ball;
    // The first jump is plain, and each further one adds 0.1. The half block counts like a full
    // one, giving 1.2 as the third in the chain.
    EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.0f);
    EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.1f);
    EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_HALF_BLOCK), 1.2f);
    EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.3f);
}

TEST(BallHandler, RestartsTheBounceChainOnAnyOtherSurface) {
    struct Case {
        const char* name;
        BallHandler::Direction sensor;
        int blockId;
    };
    const Case cases[] = {
        {"a wall block under the ball", BallHandler::BOTTOM, WALL_BLOCK},
        {"an object body under the ball", BallHandler::BOTTOM, OBJECT_BODY},
        {"a half block under the ball", BallHandler::BOTTOM, 3},
        {"a wall block on the top sensor", BallHandler::TOP, WALL_BLOCK},
        {"a surface reported for no sensor", BallHandler::LEFT, WALL_BLOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallHandler ball;
        jumpFrom(ball, BOUNCE_BLOCK);
        // The chain has to be running first, or the drop back to 1 could not be told from the
        // starting value.
        ASSERT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.1f);
        // The chain breaks as soon as the contact is reported, without a jump. Even a side that
        // counts for no sensor, such as LEFT, breaks it.
        ball.registerGroundCollision(c.sensor, c.blockId);
        EXPECT_EQ(ball.getJumpEffectMultiplier(), 1.0f);
        // The next bounce begins a new chain at 1.0 and does not go on to 1.1.
        EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.0f);
    }
}

TEST(BallHandler, CountsNoContactForSensorsOtherThanTopAndBottom) {
    BallHandler ball;
    ball.registerGroundCollision(BallHandler::LEFT, WALL_BLOCK);
    ball.registerGroundCollision(BallHandler::NONE, WALL_BLOCK);
    EXPECT_EQ(ball.getPositionState(), 1);
    // Turning gravity round makes the top sensor the one that counts; a state of 1 both ways shows
    // that neither count was touched.
    ball.setGravityMultiplier(-1);
    EXPECT_EQ(ball.getPositionState(), 1);
}

TEST(BallHandler, ArmsTheBounceChainWhenItReboundsWithoutJumping) {
    BallHandler ball;
    // Touching and leaving without jump() is enough: the chain follows the contacts, so the first
    // real jump already gets 1.1.
    ball.registerGroundCollision(BallHandler::BOTTOM, BOUNCE_BLOCK);
    ball.unregisterGroundCollision(BallHandler::BOTTOM, BOUNCE_BLOCK);
    EXPECT_FLOAT_EQ(jumpFrom(ball, BOUNCE_BLOCK), 1.1f);
}

TEST(BallHandler, HasTheOutlineAndJumpOfItsSize) {
    BallHandler ball;
    ball.setPosition(engine::Vec2(3, 4));
    ball.setSize(BallHandler::BIG);
    Circle big = ball.getBallCircle();
    EXPECT_EQ(big.x, 3.0f);
    EXPECT_EQ(big.y, 4.0f);
    // The big radius is 1.35 times the small one: 0.5 * 1.35 = 0.675.
    EXPECT_FLOAT_EQ(big.r, 0.675f);
    EXPECT_FLOAT_EQ(ball.getJumpSpeedMultiplier(), 1.2f);
    // The outline and jump factor follow the current size, so going back to small restores 0.5 and
    // 1.
    ball.setSize(BallHandler::SMALL);
    EXPECT_FLOAT_EQ(ball.getBallCircle().r, 0.5f);
    EXPECT_EQ(ball.getJumpSpeedMultiplier(), 1.0f);
}

}  // namespace
}  // namespace Tavrino
