/*
 * Moves a ball in and out of a pool and checks how the water changes its gravity, speed and
 * forces. The water compares the ball's position with its rectangle at each notify and remembers
 * the previous outcome, so entering and leaving are changes between two calls. A small ball gets a
 * stronger gravity multiplier, while a big one is slowed on entry and then pushed up. The
 * recording physics moves nothing, so the tests set each position and speed by hand before calling
 * notify.
 */
#include "simulation/Water.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

/// Water over x 2..6, y 4..7, in a world that records what the water asks of it.
struct Pool {
    // The water is declared before the two recorders, but this body runs once all members are
    // built, so passing their addresses here is valid.
    Pool() {
        water.setup(engine::Rect(2, 4, 4, 3));
        water.setListener(&rules);
        water.setPhysicsWrapper(&physics);
    }

    Water water;
    test::RecordingStateReceiver rules;
    test::RecordingPhysics physics;
};

TEST(Water, SmallBallSinksFasterAndIsBackToNormalOnLeaving) {
    Pool pool;
    // Y grows downwards: 3 is one block above the surface at y 4.
    BallHandler ball = ballAt(Vec2(3, 3));
    pool.water.notify(ball);
    EXPECT_FLOAT_EQ(ball.getGravityMultiplier(), 1);
    EXPECT_TRUE(pool.physics.ballUpdates.empty());

    ball.setPosition(Vec2(3, 4));  // the surface counts as inside
    pool.water.notify(ball);
    EXPECT_FLOAT_EQ(ball.getGravityMultiplier(), 1.4f);
    // The changed multiplier has to be passed on to the physics, and false asks for that without
    // recreating the ball.
    EXPECT_EQ(pool.physics.ballUpdates, std::vector<bool>{false});
    EXPECT_TRUE(pool.water.isBallInWater());
    EXPECT_TRUE(pool.physics.forces.empty()) << "a small ball gets no lift";

    ball.setPosition(Vec2(3, 3.9f));
    pool.water.notify(ball);
    EXPECT_FLOAT_EQ(ball.getGravityMultiplier(), 1);
    EXPECT_EQ(pool.physics.ballUpdates, (std::vector<bool>{false, false}));
    EXPECT_FALSE(pool.water.isBallInWater());
    EXPECT_TRUE(pool.rules.reports.empty()) << "water tells the rules nothing";
}

TEST(Water, SmallBallUnderHeliumIsNotAffected) {
    Pool pool;
    BallHandler ball = ballAt(Vec2(3, 5));
    // A negative multiplier stands for helium. The ball goes in and out again, since leaving must
    // not set the multiplier to 1 either.
    ball.setGravityMultiplier(-1);
    pool.water.notify(ball);
    ball.setPosition(Vec2(3, 2));
    pool.water.notify(ball);
    EXPECT_FLOAT_EQ(ball.getGravityMultiplier(), -1);
    EXPECT_TRUE(pool.physics.ballUpdates.empty());
}

TEST(Water, BigBallDroppedInFromAboveBobsAtTheSurface) {
    Pool pool;
    BallHandler ball = ballAt(Vec2(3, 3.5f), BallHandler::BIG);
    // This call outside the pool lets the water see that the ball comes from above, which decides
    // the strength of the later pushes.
    pool.water.notify(ball);
    ball.setPosition(Vec2(3, 4.2f));
    ball.setVerticalSpeed(10);
    ball.setHorisontalSpeed(3);
    pool.water.notify(ball);
    // The plunge keeps a quarter of the fall and none of the roll.
    ASSERT_EQ(pool.physics.speeds.size(), 1u);
    EXPECT_FLOAT_EQ(pool.physics.speeds[0].x, 0);
    // A quarter of the fall speed of 10 is 2.5.
    EXPECT_FLOAT_EQ(pool.physics.speeds[0].y, 2.5f);
    // Still sinking faster than 2: the full push.
    ASSERT_EQ(pool.physics.forces.size(), 1u);
    EXPECT_EQ(pool.physics.forces[0], Vec2(0, -0.8f));

    ball.setVerticalSpeed(2.5f);
    pool.water.notify(ball);
    ball.setVerticalSpeed(2);
    pool.water.notify(ball);
    ball.setVerticalSpeed(-3);
    pool.water.notify(ball);
    ball.setVerticalSpeed(-8);
    pool.water.notify(ball);
    // Five calls in the water give four pushes: speeds 10 and 2.5 get the full 0.8, speeds 2 and
    // -3 get half of it, and -8 gets none. The limit of 2 itself already belongs to the half push.
    EXPECT_EQ(pool.physics.forces,
              (std::vector<Vec2>{{0, -0.8f}, {0, -0.8f}, {0, -0.4f}, {0, -0.4f}}))
        << "no push for a ball rising at 8 or faster";
    EXPECT_EQ(pool.physics.speeds.size(), 1u) << "only the entry slows the ball";
}

TEST(Water, BigBallThatCameInFromTheSideGetsTheFullPush) {
    Pool pool;
    // The ball starts left of the pool's edge at x 2 and already below the surface. At speed 0.5 a
    // ball from above would get only 0.4, and the second call shows that the way in is remembered
    // while the ball stays inside.
    BallHandler ball = ballAt(Vec2(1.5f, 5), BallHandler::BIG);
    pool.water.notify(ball);
    ball.setPosition(Vec2(2.1f, 5));
    ball.setVerticalSpeed(0.5f);
    pool.water.notify(ball);
    pool.water.notify(ball);
    EXPECT_EQ(pool.physics.forces, (std::vector<Vec2>{{0, -0.8f}, {0, -0.8f}}));
}

TEST(Water, BigBallIsUnderNormalGravityInWaterEvenWithHelium) {
    Pool pool;
    BallHandler ball = ballAt(Vec2(3, 5), BallHandler::BIG);
    ball.setGravityMultiplier(-1);
    pool.water.notify(ball);
    // Helium is overridden for a big ball, whereas a small one keeps its -1.
    EXPECT_FLOAT_EQ(ball.getGravityMultiplier(), 1);
    EXPECT_EQ(pool.physics.ballUpdates, std::vector<bool>{false});
}

TEST(Water, ResetForgetsTheBallWasInside) {
    Pool pool;
    BallHandler ball = ballAt(Vec2(3, 5), BallHandler::BIG);
    // A ball first seen inside the water counts as entering, so this call already sets a speed.
    // Without the reset, the next notify would find the ball still inside and set none.
    pool.water.notify(ball);
    pool.water.reset();
    EXPECT_FALSE(pool.water.isBallInWater());
    pool.water.notify(ball);
    EXPECT_EQ(pool.physics.speeds.size(), 2u) << "after a restart the ball enters afresh";
}

TEST(Water, KeepsItsDrawingUntilReset) {
    Pool pool;
    // The reference keeps the old node alive, so the address compared after reset cannot be a
    // reused one.
    engine::RefPtr<engine::Node> drawing = pool.water.toNode();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(pool.water.toNode(), drawing.get());
    pool.water.reset();
    EXPECT_NE(pool.water.toNode(), drawing.get());
}

}  // namespace
}  // namespace Tavrino
