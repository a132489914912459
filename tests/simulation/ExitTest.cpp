/*
 * Follows an exit through its life: a solid gate while rings remain, open once the count reaches
 * 0, visibly opening when the ball is near, and won when the ball touches its centre. The count
 * has to arrive through emitSignal before the physics does, as it decides whether a gate is built.
 * After that a notify with a ball can activate the exit or report the win, and reset takes it back
 * to the start with no known count.
 */
#include "simulation/Exit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/RefPtr.h"
#include "presentation/ExitDrawable.h"
#include "shell/ui/ScalableLabel.h"
#include "tests/simulation/support/ObjectTestDoubles.h"
#include "tests/simulation/support/PlayedLevel.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

/// An exit at (10, 4) in a populated game, told how many rings remain the way the rules do:
/// once before the world is populated, then after every ring.
struct ExitInGame {
    explicit ExitInGame(int rings) {
        exit.setListener(&rules);
        exit.emitSignal(rings);
        exit.setPhysicsWrapper(&physics);
    }

    Exit exit{Vec2(10, 4), BallHandler::NONE};
    test::RecordingStateReceiver rules;
    test::RecordingPhysics physics;
};

TEST(Exit, StaysAWallUntilTheLastRingIsPassed) {
    ExitInGame game(3);
    ASSERT_EQ(game.physics.rectangles.size(), 1u);
    EXPECT_EQ(game.physics.rectangles[0].rect, engine::Rect(10, 4, 1.99f, 1.99f));
    // The gate has no listener: it only blocks the ball, and the win comes from notify instead.
    EXPECT_EQ(game.physics.rectangles[0].listener, nullptr);
    game.exit.emitSignal(2);
    game.exit.emitSignal(1);
    EXPECT_TRUE(game.physics.removed.empty());
    EXPECT_FALSE(game.exit.isOpened());
    // This ball sits at the centre, where an open exit would report the win.
    BallHandler ball = ballAt(Vec2(11, 5));
    game.exit.notify(ball);
    EXPECT_TRUE(game.rules.reports.empty()) << "a closed exit does not win";

    game.exit.emitSignal(0);
    EXPECT_EQ(game.physics.removed, std::vector<PhysicsWrapper::Body*>{game.physics.rectangles[0].handle});
    EXPECT_TRUE(game.exit.isOpened());
    EXPECT_EQ(game.exit.getRemaining(), 0);
}

TEST(Exit, OpenExitWinsOnceWhenTheBallTouchesItsCentre) {
    ExitInGame game(1);
    game.exit.emitSignal(0);
    // Rolling past the corner, inside the gate's square but clear of its centre.
    BallHandler ball = ballAt(Vec2(10.3f, 4.3f));
    // The ball's centre is 0.45 from the square's corner (10.75, 4.75) on both axes, so about 0.64
    // away, which is more than its radius of 0.5.
    game.exit.notify(ball);
    EXPECT_TRUE(game.rules.reports.empty());
    ball.setPosition(Vec2(10.3f, 5));  // the ball's edge reaches x 10.8, the centre square starts at 10.75
    game.exit.notify(ball);
    ASSERT_EQ(game.rules.reports.size(), 1u);
    EXPECT_EQ(game.rules.reports[0].code, 10);
    EXPECT_EQ(game.rules.reports[0].b, 1);
    EXPECT_TRUE(game.exit.hasExited());
    // The ball still touches the centre, but a win that has been reported is not reported again.
    game.exit.notify(ball);
    EXPECT_EQ(game.rules.reports.size(), 1u);
}

TEST(Exit, LevelWithoutRingsHasItsExitOpenFromTheStart) {
    ExitInGame game(0);
    EXPECT_TRUE(game.physics.rectangles.empty()) << "no gate is built for a level without rings";
    EXPECT_TRUE(game.exit.isOpened());
    BallHandler ball = ballAt(Vec2(11, 5));
    game.exit.notify(ball);
    EXPECT_EQ(game.rules.codes(), std::vector<int>{10});
}

TEST(Exit, OpensVisiblyOnlyWhenTheBallComesNear) {
    struct Case {
        float distance;
        bool activated;
    };
    // The limit lies at 4 from the gate's centre.
    const Case cases[] = {{3.99f, true}, {4.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExitInGame game(0);
        // The gate's centre is (10.995, 4.995).
        BallHandler ball = ballAt(Vec2(10.995f, 4.995f - c.distance));
        game.exit.notify(ball);
        EXPECT_EQ(game.exit.isActivated(), c.activated);
    }
    ExitInGame closed(2);
    BallHandler ball = ballAt(Vec2(11, 3));
    closed.exit.notify(ball);
    EXPECT_FALSE(closed.exit.isActivated()) << "a closed exit never opens for a passing ball";
}

TEST(Exit, DrawingShowsTheRingsStillToPassAndOpensNearTheBall) {
    ExitInGame game(2);
    engine::RefPtr<engine::Node> node = game.exit.toNode();
    ASSERT_TRUE(node);
    // The drawing is made once and handed out again on later calls.
    EXPECT_EQ(game.exit.toNode(), node.get());
    ScalableLabel* counter = nullptr;
    for (engine::Node* piece : node->getChildren()) {
        if (auto* label = dynamic_cast<ScalableLabel*>(piece)) counter = label;
    }
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "2");
    game.exit.emitSignal(1);
    EXPECT_EQ(counter->getString(), "1");
    game.exit.emitSignal(0);
    EXPECT_EQ(counter->getString(), "0");
    // The exit is open, but nothing moves yet: opening the gate and showing it are separate, and
    // the second waits for a ball within 4, such as the one 3 away below.
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u);

    BallHandler ball = ballAt(Vec2(11, 2));
    game.exit.notify(ball);
    EXPECT_TRUE(game.exit.isActivated());
    EXPECT_GT(counter->getNumberOfRunningActions(), 0u) << "the gate opens and the counter fades";
}

TEST(Exit, ResetClosesTheExitAndForgetsTheRingCount) {
    ExitInGame game(1);
    // Holding the old node keeps its memory in use, so the node made after the reset cannot get
    // the same address and the comparison below means something.
    engine::RefPtr<engine::Node> node = game.exit.toNode();
    game.exit.emitSignal(0);
    BallHandler ball = ballAt(Vec2(11, 5));
    game.exit.notify(ball);
    ASSERT_TRUE(game.exit.hasExited());

    game.exit.reset();
    EXPECT_FALSE(game.exit.isOpened());
    EXPECT_FALSE(game.exit.isActivated());
    EXPECT_FALSE(game.exit.hasExited());
    // -1 stands for a count not yet told, which must differ from 0, where the exit would be open.
    EXPECT_EQ(game.exit.getRemaining(), -1);
    EXPECT_NE(game.exit.toNode(), node.get());

    // A restart needs the same order as the first start: the count, then the physics.
    test::RecordingPhysics freshWorld;
    game.exit.emitSignal(1);
    game.exit.setPhysicsWrapper(&freshWorld);
    EXPECT_EQ(freshWorld.rectangles.size(), 1u) << "the restarted level has its gate again";
    game.exit.emitSignal(0);
    EXPECT_EQ(freshWorld.removed.size(), 1u);
}

TEST(Exit, BallRollingRightWinsALevelWithOrWithoutRings) {
    // A corridor: the ball spawns at the left, a standing ring may wait at x 4, the exit at x 8.
    const std::string start = R"({"size": {"width": 12, "height": 4}, "spawnInfo": {"position": {"x": 1, "y": 2}},
        "blocks": [[], [], [], [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]], "listeners": [)";
    const std::string exit = R"({"type": "leavesite", "position": {"x": 8, "y": 1}})";
    const std::string ring = R"({"type": "ring", "position": {"x": 4, "y": 1.5}, "direction": "top"}, )";
    for (const std::string& objects : {exit, ring + exit}) {
        SCOPED_TRACE(objects);
        test::PlayedLevel played(start + objects + "]}");
        // The condition is never met, so the right control is held until the play stops for
        // another reason.
        played.holdUntil(BallHandler::RIGHT, [](const BallHandler&) { return false; });
        EXPECT_EQ(played.game->getGameState(), GameProcessor::FINISHED);
        std::vector<int> signals = played.renderer.signalCodes();
        // The win is searched for among the signals, as passing the ring adds signals of its own.
        EXPECT_NE(std::find(signals.begin(), signals.end(), 10), signals.end()) << "the level is won";
    }
}

}  // namespace
}  // namespace Tavrino
