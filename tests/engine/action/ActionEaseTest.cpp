/*
 * Checks that an ease changes the pace of the action inside it but neither its duration nor its
 * final value, and that stopping the ease also stops that action. The table gives a position at a
 * quarter of the time for each curve, which is enough to tell the curves apart from a linear move
 * at 25.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

class EaseAction : public testing_support::ActionTest {};

TEST_F(EaseAction, BendsTheInnerActionsClockAndStillEndsOnItsValue) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float quarter;  ///< x at a quarter of the time, of a move from 0 to 100
    };
    // At t = 0.25 the default rate gives 0.25² = 0.0625, so it is 2. Rate 3 gives 0.25³ = 0.015625
    // going in and 1 - 0.75³ = 0.578125 going out; in-out takes half the curve at twice the pace,
    // 0.5³ / 2 = 0.0625. Back curves dip below the start and elastic out swings past the goal,
    // hence the values below 0 and above 100.
    const Case cases[] = {
        {"power in, default rate", [](ActionInterval* a) { return EaseIn::create(a); }, 6.25f},
        {"power in", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 1.5625f},
        {"power out", [](ActionInterval* a) { return EaseOut::create(a, 3); }, 57.8125f},
        {"power in-out", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 6.25f},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 7.61205f},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 38.26834f},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.55243f},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 1.5625f},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, -6.41366f},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -9.96818f},
        {"elastic in, default period", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.55243f},
        {"elastic out, period 0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, 117.67767f},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 47.265625f},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 11.71875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        ActionInterval* eased = c.wrap(MoveTo::create(2, {100, 0}));
        EXPECT_EQ(eased->getDuration(), 2);
        node->runAction(eased);
        // This frame only starts the clock; the next one brings it to 0.5 of 2 seconds, the
        // quarter.
        frame(0.5f);
        frame(0.5f);
        EXPECT_NEAR(node->getPositionX(), c.quarter, 1e-3f);
        frames(3, 0.5f);
        // Compared exactly, unlike the quarter: a curve that ended a little off would leave the
        // node beside its goal.
        EXPECT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseAction, StoppingTheEaseStopsTheActionInside) {
    Node* node = addNode();
    // The test's own reference keeps the inner action readable after the ease has been stopped and
    // let go.
    RefPtr<MoveBy> inner = MoveBy::create(1, {60, 0});
    Action* eased = node->runAction(EaseSineInOut::create(inner.get()));
    frames(10);
    node->stopAction(eased);
    EXPECT_EQ(inner->getTarget(), nullptr);
}

}  // namespace
}  // namespace engine
