/*
 * Checks where a spike hurts for each size and direction, and when a touch turns into a report. A
 * spike takes its whole configuration in the constructor and remembers whether the ball was
 * touching it at the last notify. Only a change from clear to touching is reported, so the order
 * of the ball's positions matters in these tests, and reset clears that memory.
 */
#include "simulation/Spike.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Rect;
using engine::Vec2;
using test::ballAt;

TEST(Spike, HurtsOverTheStripOfItsSizeAndDirection) {
    struct Case {
        const char* name;
        Spike::Size size;
        BallHandler::Direction direction;
        Rect hitRect;
        Vec2 drawPosition;
    };
    // A small spike's strip is half a block wide and centred across its block, hence 6 + 0.25 =
    // 6.25. Big spikes are two blocks long, and the left and top ones begin one block before the
    // given position: 4 - 1 = 3 and 6 - 1 = 5, for both the strip and the drawing.
    const Case cases[] = {
        {"small left", Spike::SMALL, BallHandler::LEFT, {4, 6.25f, 1, 0.5f}, {4, 6}},
        {"small right", Spike::SMALL, BallHandler::RIGHT, {4, 6.25f, 1, 0.5f}, {4, 6}},
        {"small top", Spike::SMALL, BallHandler::TOP, {4.25f, 6, 0.5f, 1}, {4, 6}},
        {"small bottom", Spike::SMALL, BallHandler::BOTTOM, {4.25f, 6, 0.5f, 1}, {4, 6}},
        {"big left", Spike::BIG, BallHandler::LEFT, {3, 6, 2, 1}, {3, 6}},
        {"big right", Spike::BIG, BallHandler::RIGHT, {4, 6, 2, 1}, {4, 6}},
        {"big top", Spike::BIG, BallHandler::TOP, {4, 5, 1, 2}, {4, 5}},
        {"big bottom", Spike::BIG, BallHandler::BOTTOM, {4, 6, 1, 2}, {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spike and a new receiver for each case keep touch memory and reports from carrying
        // over.
        Spike spike(Vec2(4, 6), c.direction, c.size);
        EXPECT_EQ(spike.getHitRect(), c.hitRect);
        EXPECT_EQ(spike.getDrawPosition(), c.drawPosition);
        // A small ball just clear of the strip's left edge, then just touching it.
        test::RecordingStateReceiver rules;
        spike.setListener(&rules);
        // With radius 0.5, a centre 0.51 away leaves a gap of 0.01, and 0.49 gives an overlap of
        // 0.01.
        BallHandler ball = ballAt(Vec2(c.hitRect.getMinX() - 0.51f, c.hitRect.getMidY()));
        spike.notify(ball);
        EXPECT_TRUE(rules.reports.empty());
        ball.setPosition(Vec2(c.hitRect.getMinX() - 0.49f, c.hitRect.getMidY()));
        spike.notify(ball);
        ASSERT_EQ(rules.reports.size(), 1u);
        EXPECT_EQ(rules.reports[0].code, 1);
        EXPECT_EQ(rules.reports[0].b, 1);
        EXPECT_EQ(rules.reports[0].rect, c.hitRect);
    }
}

TEST(Spike, OneTouchCostsOneLifeHoweverLongItLasts) {
    Spike spike(Vec2(4, 6), BallHandler::TOP, Spike::SMALL);
    test::RecordingStateReceiver rules;
    spike.setListener(&rules);
    // The strip begins at y 6 and the ball reaches down to 5.8 + 0.5 = 6.3, so it touches through
    // all thirty steps.
    BallHandler ball = ballAt(Vec2(4.5f, 5.8f));
    for (int step = 0; step < 30; ++step) spike.notify(ball);
    EXPECT_EQ(rules.reports.size(), 1u);
    ball.setPosition(Vec2(4.5f, 4));
    // The spike learns that the ball has left only from a notify with the ball clear of it;
    // without this call the return would count as the same touch.
    spike.notify(ball);
    ball.setPosition(Vec2(4.5f, 5.8f));
    spike.notify(ball);
    EXPECT_EQ(rules.reports.size(), 2u) << "leaving and touching again costs another life";
}

TEST(Spike, ResetForgetsATouch) {
    Spike spike(Vec2(0, 2), BallHandler::TOP, Spike::SMALL);
    test::RecordingStateReceiver rules;
    spike.setListener(&rules);
    BallHandler ball = ballAt(Vec2(0.5f, 2));
    spike.notify(ball);
    // The ball does not move between the two calls, so the second report can come only from the
    // cleared memory.
    spike.reset();
    spike.notify(ball);
    EXPECT_EQ(rules.reports.size(), 2u);
}

TEST(Spike, WithoutDirectionItNeverHurts) {
    Spike spike(Vec2(0, 0), BallHandler::NONE, Spike::BIG);
    test::RecordingStateReceiver rules;
    spike.setListener(&rules);
    // This point lies inside the big strip of each of the four directions, so the silence is due
    // to the missing direction and not to distance.
    BallHandler ball = ballAt(Vec2(0.2f, 0.2f));
    spike.notify(ball);
    EXPECT_TRUE(rules.reports.empty());
}

TEST(Spike, MakesANewDrawingOnEveryRequest) {
    Spike spike(Vec2(1, 1), BallHandler::TOP, Spike::SMALL);
    // Both nodes are held at once, so different addresses really mean two drawings.
    engine::RefPtr<engine::Node> first = spike.toNode();
    engine::RefPtr<engine::Node> second = spike.toNode();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace Tavrino
