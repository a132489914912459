/*
 * Moves a ball by hand past a Ring and checks when it counts as passed, which posts it gives to
 * physics, and what reset and copy do to its state. Passing is decided in notify from where the
 * ball is, so no contact is simulated, and it is reported once until a reset. Reporting and
 * drawing follow the same passed state: a passed ring stays silent and its drawing loses the
 * activated part.
 */
#include "simulation/Ring.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "presentation/RingDrawable.h"
#include "simulation/BuiltInIds.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Rect;
using engine::Vec2;
using test::ballAt;

TEST(Ring, StandingRingIsPassedOnlyWhenTheBallCoversBothMarkers) {
    Ring ring(Vec2(4, 2), BallHandler::TOP, Ring::SMALL);
    test::RecordingStateReceiver rules;
    ring.setListener(&rules);
    // The markers are (4.3, 3) and (4.7, 3): a small ball covers both from x 4.2 to 4.8.
    BallHandler ball = ballAt(Vec2(3.85f, 3));
    ring.notify(ball);
    EXPECT_TRUE(rules.reports.empty()) << "one marker is not enough";
    ball.setPosition(Vec2(4.25f, 3));
    ring.notify(ball);
    ASSERT_EQ(rules.reports.size(), 1u);
    EXPECT_EQ(rules.reports[0].code, 2);
    EXPECT_EQ(rules.reports[0].a, 0);
    EXPECT_EQ(rules.reports[0].b, 0);
    EXPECT_FALSE(rules.reports[0].point);
    ball.setPosition(Vec2(4.5f, 3));
    ring.notify(ball);
    EXPECT_EQ(rules.reports.size(), 1u) << "a ring is passed once";
}

TEST(Ring, LyingRingIsPassedUpOrDown) {
    // A ring without a direction lies, like LEFT and RIGHT.
    for (BallHandler::Direction direction : {BallHandler::LEFT, BallHandler::RIGHT, BallHandler::NONE}) {
        SCOPED_TRACE(direction);
        Ring ring(Vec2(4, 2), direction, Ring::SMALL);
        test::RecordingStateReceiver rules;
        ring.setListener(&rules);
        // A lying ring spans two cells across, so its middle is at x 5. The ball at 4.45 reaches
        // 4.95 and stops just short of it.
        BallHandler ball = ballAt(Vec2(4.45f, 2.5f));
        ring.notify(ball);
        EXPECT_TRUE(rules.reports.empty()) << "beside the plane";
        ball.setPosition(Vec2(5, 2.5f));
        ring.notify(ball);
        EXPECT_EQ(rules.codes(), std::vector<int>{2});
    }
}

TEST(Ring, PostsLetOnlyTheBallsThatFitThroughTheOpening) {
    struct Case {
        const char* name;
        BallHandler::Direction direction;
        Ring::Size size;
        Rect first;
        Rect second;
    };
    // The opening is the gap between the facing edges of the posts: 3.55 - 2.45 = 1.1 for a small
    // ring and 3.74 - 2.26 = 1.48 for a big one. The posts lie apart along y when the ring stands
    // and along x when it lies.
    const Case cases[] = {
        {"small standing", BallHandler::TOP, Ring::SMALL, {4.4f, 2.25f, 0.2f, 0.2f}, {4.4f, 3.55f, 0.2f, 0.2f}},
        {"big standing", BallHandler::BOTTOM, Ring::BIG, {4.4f, 2, 0.26f, 0.26f}, {4.4f, 3.74f, 0.26f, 0.26f}},
        {"small lying", BallHandler::LEFT, Ring::SMALL, {4.25f, 2.4f, 0.2f, 0.2f}, {5.55f, 2.4f, 0.2f, 0.2f}},
        {"big lying", BallHandler::RIGHT, Ring::BIG, {4, 2.4f, 0.26f, 0.26f}, {5.74f, 2.4f, 0.26f, 0.26f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ring ring(Vec2(4, 2), c.direction, c.size);
        test::RecordingPhysics physics;
        ring.setPhysicsWrapper(&physics);
        ASSERT_EQ(physics.rectangles.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const Rect& got = physics.rectangles[i].rect;
            const Rect& want = i == 0 ? c.first : c.second;
            EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
            EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
            EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
            EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
            // The posts are plain obstacles without a listener, so touching one does not count as
            // passing.
            EXPECT_EQ(physics.rectangles[i].listener, nullptr);
        }
        bool standing = c.direction == BallHandler::TOP || c.direction == BallHandler::BOTTOM;
        float opening = standing ? c.second.getMinY() - c.first.getMaxY() : c.second.getMinX() - c.first.getMaxX();
        EXPECT_GT(opening, BuiltInIds::BallSizes::SMALL);
        // Compares two conditions: a big ring must let the big ball through, and a small one must
        // not.
        EXPECT_EQ(opening > BuiltInIds::BallSizes::BIG, c.size == Ring::BIG);
    }
}

TEST(Ring, KeepsItsDrawingUntilResetAndGreysItWhenPassed) {
    Ring ring(Vec2(0, 0), BallHandler::TOP, Ring::SMALL);
    // Held beyond the reset below, so the raw drawing pointer stays valid and the second node
    // cannot reuse the first one's address.
    engine::RefPtr<engine::Node> first = ring.toNode();
    ASSERT_TRUE(first);
    EXPECT_EQ(ring.toNode(), first.get());
    auto* drawing = dynamic_cast<RingDrawable*>(first.get());
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(drawing->getBackHalf()->getChildByTag(RingDrawable::ACTIVATED), nullptr);

    BallHandler ball = ballAt(Vec2(0.5f, 1));
    // No state receiver is set yet, so passing must work without one.
    ring.notify(ball);
    EXPECT_EQ(drawing->getBackHalf()->getChildByTag(RingDrawable::ACTIVATED), nullptr);

    ring.reset();
    EXPECT_FALSE(ring.isPassed());
    engine::RefPtr<engine::Node> second = ring.toNode();
    EXPECT_NE(second.get(), first.get());
    test::RecordingStateReceiver rules;
    ring.setListener(&rules);
    ring.notify(ball);
    EXPECT_EQ(rules.codes(), std::vector<int>{2}) << "a restart makes the ring passable again";
}

TEST(Ring, CopyIsAnUnpassedRingOfTheSameSize) {
    Ring ring(Vec2(3, 1), BallHandler::LEFT, Ring::BIG);
    BallHandler ball = ballAt(Vec2(4, 1.5f), BallHandler::BIG);
    ring.notify(ball);
    ASSERT_TRUE(ring.isPassed());
    // The returned owner must outlive copiedRing, which merely points to its object. The ball
    // still sits at the ring's centre, (3 + 1, 1 + 0.5) = (4, 1.5), so the unpassed copy reports
    // it at once.
    auto copy = ring.copy();
    auto* copiedRing = dynamic_cast<Ring*>(copy.get());
    ASSERT_NE(copiedRing, nullptr);
    EXPECT_FALSE(copiedRing->isPassed());
    EXPECT_EQ(copiedRing->getSize(), Ring::BIG);
    test::RecordingStateReceiver rules;
    copiedRing->setListener(&rules);
    copiedRing->notify(ball);
    EXPECT_EQ(rules.codes(), std::vector<int>{2});
}

}  // namespace
}  // namespace Tavrino
