/*
 * Steps a replay feed to chosen points and checks which of the three controls the overlay lights.
 * The feed counts a step for each updateBallPosition, and the overlay takes its state from the
 * feed, so both are updated before the lights are read.
 */
#include "game_screen/InputsOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "game_screen/ReplayFeed.h"
#include "simulation/GameInstance.h"

namespace Tavrino {
namespace {

TEST(InputsOverlay, LightsEachControlWhileTheRunHoldsIt) {
    engine::RefPtr<ReplayFeed> feed = ReplayFeed::create(Replay(
        0, {{0, BallHandler::RIGHT, true}, {3, BallHandler::TOP, true}, {4, BallHandler::RIGHT, false}, {5, BallHandler::LEFT, true}}));
    engine::RefPtr<GameInstance> game = GameInstance::create();
    feed->attach(game.get());
    engine::RefPtr<InputsOverlay> inputs = InputsOverlay::create(*feed);
    ASSERT_TRUE(inputs);
    struct Case {
        int steps;
        bool left, jump, right;
    };
    // The feed only moves forward, so the steps must rise from case to case. Right is down from
    // step 0 and let go at step 4; the jump goes down at step 3 and stays, so at step 5 it is lit
    // together with left.
    const Case cases[] = {{0, false, false, true}, {3, false, true, true}, {4, false, true, false}, {5, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        while (feed->getSteps() < c.steps) feed->updateBallPosition(engine::Vec2());
        feed->update(0);
        inputs->update(0);
        EXPECT_EQ(inputs->isLit(BallHandler::LEFT), c.left);
        EXPECT_EQ(inputs->isLit(BallHandler::TOP), c.jump);
        EXPECT_EQ(inputs->isLit(BallHandler::RIGHT), c.right);
    }
}

}  // namespace
}  // namespace Tavrino
