/*
 * Moves a ball onto checkpoints and checks that each reports its cell once, that reaching a new
 * one takes the flag off the previous one, and that reset undoes the reached state. The flags
 * depend on a round trip: a checkpoint reports to its state receiver, which signals all
 * checkpoints back. CheckpointRules plays that part where two checkpoints are involved.
 */
#include "simulation/Checkpoint.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

/// Rules that answer a reached checkpoint as the game's rules do: every checkpoint hears it.
class CheckpointRules : public test::RecordingStateReceiver {
public:
    void stateChanged(int code, int a, int b, void* data) override {
        test::RecordingStateReceiver::stateChanged(code, a, b, data);
        if (code == StateReceiver::CHECKPOINT_REACHED) {
            // The signal also goes to the checkpoint that has just reported, while its own notify
            // is still running, so it has to tell its own report from a later one.
            for (Checkpoint* checkpoint : checkpoints) checkpoint->emitSignal(1);
        }
    }

    std::vector<Checkpoint*> checkpoints;
};

/// How many flags the checkpoint's drawing still shows.
std::size_t flagsShown(engine::Node* drawing) {
    // A drawing without children shows nothing. Otherwise the flags are the children of its first
    // child.
    if (drawing->getChildrenCount() == 0) return 0;
    std::size_t shown = 0;
    for (engine::Node* flag : drawing->getChildren()[0]->getChildren()) shown += flag->isVisible() ? 1 : 0;
    return shown;
}

TEST(Checkpoint, ReportsItsCellOnceWhenTheBallTouchesIt) {
    Checkpoint checkpoint(Vec2(6, 3), BallHandler::NONE);
    test::RecordingStateReceiver rules;
    checkpoint.setListener(&rules);
    // The cell's centre is at x 6.5. At 5.45 the ball is 1.05 away and misses; at 5.55 it is 0.95
    // away and touches.
    BallHandler ball = ballAt(Vec2(5.45f, 3.5f));
    checkpoint.notify(ball);
    EXPECT_TRUE(rules.reports.empty());
    ball.setPosition(Vec2(5.55f, 3.5f));
    checkpoint.notify(ball);
    checkpoint.notify(ball);
    ASSERT_EQ(rules.reports.size(), 1u);
    EXPECT_EQ(rules.reports[0].code, 8);
    EXPECT_EQ(rules.reports[0].point, Vec2(6, 3));
    EXPECT_TRUE(checkpoint.isReached());
}

TEST(Checkpoint, OnlyTheLatestCheckpointLooksCurrent) {
    Checkpoint first(Vec2(2, 2), BallHandler::NONE);
    Checkpoint second(Vec2(8, 2), BallHandler::NONE);
    CheckpointRules rules;
    rules.checkpoints = {&first, &second};
    first.setListener(&rules);
    second.setListener(&rules);
    engine::RefPtr<engine::Node> firstDrawing = first.toNode();
    engine::RefPtr<engine::Node> secondDrawing = second.toNode();
    ASSERT_TRUE(firstDrawing && secondDrawing);
    EXPECT_EQ(flagsShown(firstDrawing.get()), 1u);

    BallHandler ball = ballAt(Vec2(2.5f, 2.5f));
    first.notify(ball);
    second.notify(ball);
    EXPECT_EQ(flagsShown(firstDrawing.get()), 1u) << "the checkpoint just reached stays drawn";

    ball.setPosition(Vec2(8.5f, 2.5f));
    first.notify(ball);
    second.notify(ball);
    EXPECT_EQ(flagsShown(firstDrawing.get()), 0u) << "a superseded checkpoint is no longer drawn";
    EXPECT_EQ(flagsShown(secondDrawing.get()), 1u);

    // The ball is still on the second checkpoint, which must stay silent, so the two codes are one
    // report from each checkpoint.
    second.notify(ball);
    EXPECT_EQ(rules.codes(), (std::vector<int>{8, 8}));
}

TEST(Checkpoint, ResetMakesItReachableAgainWithAFreshDrawing) {
    Checkpoint checkpoint(Vec2(0, 0), BallHandler::NONE);
    test::RecordingStateReceiver rules;
    checkpoint.setListener(&rules);
    engine::RefPtr<engine::Node> drawing = checkpoint.toNode();
    BallHandler ball = ballAt(Vec2(0.5f, 0.5f));
    checkpoint.notify(ball);
    checkpoint.reset();
    EXPECT_FALSE(checkpoint.isReached());
    // The RefPtr keeps the old drawing alive, so a new node cannot reuse its address and the
    // pointers are safe to compare.
    EXPECT_NE(checkpoint.toNode(), drawing.get());
    checkpoint.notify(ball);
    EXPECT_EQ(rules.codes(), (std::vector<int>{8, 8}));
}

}  // namespace
}  // namespace Tavrino
