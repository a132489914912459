/*
 * Drives an Inflater by hand through its two inputs: contact and endContact, the physics side, and
 * notify, which is handed the ball. The order matters: a report is expected when a contact is
 * still open and notify then gets a small ball, while an ended or reset contact leaves notify
 * without effect. Recording doubles take the places of the physics world and the rules, and the
 * tests read the rectangles and reports they have collected.
 */
#include "simulation/Inflater.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Rect;
using engine::Vec2;
using test::ballAt;

TEST(Inflater, IsAStripAcrossItsCell) {
    struct Case {
        BallHandler::Direction direction;
        Rect body;
    };
    // The strip is 0.5 thick and centred, so in cell (5, 3) the margin is (1 - 0.5) / 2 = 0.25: x
    // starts at 5.25 for TOP and BOTTOM, y at 3.25 for LEFT and RIGHT.
    const Case cases[] = {
        {BallHandler::TOP, {5.25f, 3, 0.5f, 1}},    {BallHandler::BOTTOM, {5.25f, 3, 0.5f, 1}},
        {BallHandler::LEFT, {5, 3.25f, 1, 0.5f}},   {BallHandler::RIGHT, {5, 3.25f, 1, 0.5f}},
        {BallHandler::NONE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Inflater inflater(Vec2(5, 3), c.direction);
        EXPECT_EQ(inflater.getBodyRect(), c.body);
        test::RecordingPhysics physics;
        inflater.setPhysicsWrapper(&physics);
        if (c.direction == BallHandler::NONE) {
            EXPECT_TRUE(physics.rectangles.empty()) << "an inflater without a direction has no body";
            continue;
        }
        // Stops the test on a wrong count, because the next lines index element 0.
        ASSERT_EQ(physics.rectangles.size(), 1u);
        EXPECT_EQ(physics.rectangles[0].rect, c.body);
        EXPECT_EQ(physics.rectangles[0].listener, static_cast<PhysicsWrapperCollisionListener*>(&inflater));
    }
}

TEST(Inflater, MakesASmallBallBigOnceAtTheTouchedPoint) {
    Inflater inflater(Vec2(5, 3), BallHandler::TOP);
    test::RecordingStateReceiver rules;
    inflater.setListener(&rules);
    BallHandler ball = ballAt(Vec2(4.75f, 3.5f));
    inflater.notify(ball);
    EXPECT_TRUE(rules.reports.empty()) << "no touch, no change";

    PhysicsWrapperCollisionListener& body = inflater;
    body.contact(Vec2(5.25f, 3.4f));
    inflater.notify(ball);
    ASSERT_EQ(rules.reports.size(), 1u);
    EXPECT_EQ(rules.reports[0].code, 3);
    EXPECT_EQ(rules.reports[0].b, 1);
    EXPECT_EQ(rules.reports[0].point, Vec2(5.25f, 3.4f));
    // The contact is still open and the ball still small, yet the first report has used up the
    // touch.
    inflater.notify(ball);
    EXPECT_EQ(rules.reports.size(), 1u);

    // The rules made it big and rebuilt its body: the new body touches the inflater again.
    ball.setSize(BallHandler::BIG);
    body.endContact(Vec2());
    body.contact(Vec2(5.25f, 3.5f));
    inflater.notify(ball);
    EXPECT_EQ(rules.reports.size(), 1u) << "a big ball bumps into it without effect";
}

TEST(Inflater, TouchThatEndedBeforeTheStepIsNotFelt) {
    Inflater inflater(Vec2(0, 0), BallHandler::LEFT);
    test::RecordingStateReceiver rules;
    inflater.setListener(&rules);
    inflater.contact(Vec2(0.5f, 0.5f));
    inflater.endContact(Vec2());
    BallHandler ball = ballAt(Vec2(0.5f, -0.3f));
    inflater.notify(ball);
    EXPECT_TRUE(rules.reports.empty());
}

TEST(Inflater, ResetForgetsATouchAndDrawingsAreNeverKept) {
    Inflater inflater(Vec2(0, 0), BallHandler::LEFT);
    test::RecordingStateReceiver rules;
    inflater.setListener(&rules);
    inflater.contact(Vec2(0.5f, 0.5f));
    inflater.reset();
    BallHandler ball = ballAt(Vec2(0.5f, -0.3f));
    inflater.notify(ball);
    EXPECT_TRUE(rules.reports.empty());

    // Both drawings are held at once, so differing addresses prove two nodes rather than a reused
    // allocation.
    engine::RefPtr<engine::Node> first = inflater.toNode();
    engine::RefPtr<engine::Node> second = inflater.toNode();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace Tavrino
