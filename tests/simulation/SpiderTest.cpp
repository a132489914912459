/*
 * Steps a spider through notify calls and checks its patrol, its reports and its drawing. Each
 * notify is one simulation step that both moves the spider and tests it against the ball, so the
 * number of calls acts as the clock. The patrol tests pass a ball far out of reach, while the
 * tests of hurting hold the spider still with direction NONE and read what a recording receiver
 * collected. setup comes first in each test, since it gives the start, the rectangle, the
 * direction and the speed.
 */
#include "simulation/Spider.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

/// A ball far from every spider of these tests.
BallHandler farBall() { return ballAt(Vec2(100, 100)); }

TEST(Spider, WalksToTheEndOfItsRectangleAndBack) {
    Spider spider;
    // The start comes first, then two opposite corners in mixed order: (8, 1) and (3, 4) span x
    // 3..8 and y 1..4.
    spider.setup(Vec2(3, 1), Vec2(8, 1), Vec2(3, 4), Entity::RIGHT, 2);
    EXPECT_FLOAT_EQ(spider.getStep(), 0.1f);
    BallHandler ball = farBall();
    float furthest = 0;
    int stepsRight = 0;
    // The walk from 3 to 8 at 0.1 a step takes about 50 steps; the cap of 100 ends the loop if the
    // spider never turns.
    while (spider.getDirection() == Entity::RIGHT && stepsRight < 100) {
        spider.notify(ball);
        furthest = std::max(furthest, spider.getBody().origin.x);
        ++stepsRight;
    }
    EXPECT_EQ(spider.getDirection(), Entity::LEFT);
    EXPECT_GT(furthest, 8);
    // The extra 1e-4 absorbs the rounding that builds up over some fifty float additions.
    EXPECT_LE(furthest, 8.1f + 1e-4f) << "it steps out by at most one step";
    spider.notify(ball);
    EXPECT_LT(spider.getBody().origin.x, furthest);
    EXPECT_FLOAT_EQ(spider.getBody().origin.y, 1);
}

TEST(Spider, DiagonalSpiderTurnsRoundAtAnyEdge) {
    Spider spider;
    // The rectangle is 10 wide but only 0.5 high, so a diagonal walk runs out of height long
    // before width. Reaching that one edge must flip both parts of the direction.
    spider.setup(Vec2(0, 0), Vec2(0, 0), Vec2(10, 0.5f), Entity::BOTTOM_RIGHT, 1);
    BallHandler ball = farBall();
    for (int step = 0; step < 15; ++step) spider.notify(ball);
    EXPECT_EQ(spider.getDirection(), Entity::TOP_LEFT);
}

TEST(Spider, StandingSpiderStillHurts) {
    Spider spider;
    spider.setup(Vec2(2, 2), Vec2(0, 0), Vec2(9, 9), Entity::NONE, 1);
    test::RecordingStateReceiver rules;
    spider.setListener(&rules);
    // The body covers 2..4 on both axes and a small ball has radius 0.5, so the ball's upper edge
    // at 4.3 - 0.5 = 3.8 lies 0.2 inside the body.
    BallHandler ball = ballAt(Vec2(3, 4.3f));
    for (int step = 0; step < 20; ++step) spider.notify(ball);
    EXPECT_EQ(spider.getBody().origin, Vec2(2, 2));
    ASSERT_EQ(rules.reports.size(), 20u) << "no touch memory: every step in touch reports";
    EXPECT_EQ(rules.reports[0].code, 1);
    EXPECT_EQ(rules.reports[0].b, 1);
    EXPECT_FALSE(rules.reports[0].point);
}

TEST(Spider, AGrazeSmallerThanItsToleranceIsSafe) {
    struct Case {
        float ballX;
        bool hurts;
    };
    // The body spans x 0..2; a small ball's edge reaches ballX − 0.5.
    const Case cases[] = {{2.48f, false}, {2.46f, true}};
    // At 2.48 the ball's edge is at 1.98, an overlap of 0.02 that is forgiven; at 2.46 it is at
    // 1.96, and 0.04 hurts. The tolerance therefore lies between those two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballX);
        Spider spider;
        spider.setup(Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Entity::NONE, 1);
        test::RecordingStateReceiver rules;
        spider.setListener(&rules);
        BallHandler ball = ballAt(Vec2(c.ballX, 1));
        spider.notify(ball);
        EXPECT_EQ(rules.reports.size(), c.hurts ? 1u : 0u);
    }
}

TEST(Spider, ResetPutsItBackWhereTheLevelPlacedItHeadingTheSameWay) {
    Spider spider;
    spider.setup(Vec2(3, 1), Vec2(3, 1), Vec2(5, 1), Entity::RIGHT, 2);
    BallHandler ball = farBall();
    for (int step = 0; step < 30; ++step) spider.notify(ball);
    // About 20 steps take it from 3 to the edge at 5 and the rest lead back. Without this turn the
    // direction check after reset would prove nothing.
    ASSERT_EQ(spider.getDirection(), Entity::LEFT);
    spider.reset();
    EXPECT_EQ(spider.getBody().origin, Vec2(3, 1));
    EXPECT_EQ(spider.getDirection(), Entity::RIGHT);
}

TEST(Spider, DrawingFollowsTheSpiderAndIsKeptUntilReset) {
    Spider spider;
    spider.setup(Vec2(1, 1), Vec2(0, 0), Vec2(9, 9), Entity::RIGHT, 2);
    // Holding a reference keeps the first node alive after reset, so the new node cannot reuse its
    // address and make the last comparison fail by chance.
    engine::RefPtr<engine::Node> drawing = spider.toNode();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(spider.toNode(), drawing.get());
    BallHandler ball = farBall();
    for (int step = 0; step < 10; ++step) spider.notify(ball);
    // Ten steps of 0.1 to the right: the picture, drawn with y up, has moved one block right.
    ASSERT_EQ(drawing->getChildrenCount(), 1u);
    // The moving picture sits two levels below the returned node; these counts are asserted
    // because the next line indexes both levels.
    ASSERT_EQ(drawing->getChildren()[0]->getChildrenCount(), 1u);
    engine::Vec2 offset = drawing->getChildren()[0]->getChildren()[0]->getPosition();
    EXPECT_NEAR(offset.x, 1, 1e-5);
    EXPECT_NEAR(offset.y, 0, 1e-5);
    spider.reset();
    EXPECT_NE(spider.toNode(), drawing.get());
}

TEST(Spider, CopyIsASpiderThatWasNeverSetUp) {
    Spider spider;
    spider.setup(Vec2(4, 4), Vec2(0, 0), Vec2(9, 9), Entity::LEFT, 3);
    auto copy = spider.copy();
    // copy returns a pointer to a base type, so the cast also proves that the copy is a spider.
    // The values expected below differ from those given to setup, so a copy needs its own setup
    // before it can patrol.
    auto* copied = dynamic_cast<Spider*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getBody(), engine::Rect(0, 0, 2, 2));
    EXPECT_EQ(copied->getDirection(), Entity::NONE);
    EXPECT_FLOAT_EQ(copied->getStep(), 1);
}

}  // namespace
}  // namespace Tavrino
