/*
 * Checks how a ball's view shows its ball in the scene: where its node stands, how it resizes,
 * squashes and rolls, and what losing a life does to it. Two nodes share the work: the ball's node
 * carries place and scale, and the skin inside it carries the rotation and the face. A test drives
 * the view by direct calls, whose effect is checked at once, or by running the stage's frames,
 * which let the animations advance.
 */
#include "presentation/BallView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "simulation/BuiltInIds.h"
#include "tests/presentation/support/DrawnLevel.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using testing::LevelStage;

std::vector<Node*> flamesOf(const Node* ballNode) {
    std::vector<Node*> found;
    for (Node* child : ballNode->getChildren()) {
        // The skin is a child of the ball's node too, so the type tells the flames from it.
        if (dynamic_cast<const engine::ParticleSystem*>(child)) found.push_back(child);
    }
    return found;
}

/// A small ball at rest in level content that runs in the stage's scene.
class BallViewTest : public ::testing::Test {
protected:
    BallViewTest() : stage(960, 540), content(Node::create()) {
        stage.getScene()->addChild(content.get());
        ball.setPosition(Vec2(3, 2));
        view.build(ball, Vec2(3, 8), content.get(), false);
    }

    // Valid only between a build and the next remove: after a remove the pointer is null, so such
    // checks ask the view itself.
    Node& ballNode() const { return *view.getBallNode(); }

    // Members are destroyed in reverse order. The view keeps the ball's address, so the ball must
    // stay declared before it, and the stage goes last.
    LevelStage stage;
    RefPtr<Node> content;
    BallHandler ball;
    BallView view;
};

TEST_F(BallViewTest, PutsTheSkinInANodeAtTheBallsPlaceInTheLevel) {
    EXPECT_EQ(ballNode().getParent(), content.get());
    EXPECT_EQ(ballNode().getLocalZOrder(), 0);
    EXPECT_EQ(ballNode().getPosition(), Vec2(3, 8));
    EXPECT_EQ(ballNode().getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(ballNode().getScaleX(), BuiltInIds::BallSizes::SMALL);
    ASSERT_NE(view.getSkinNode(), nullptr);
    EXPECT_EQ(view.getSkinNode()->getParent(), view.getBallNode());

    view.moveTo(Vec2(4, 9));
    EXPECT_EQ(ballNode().getPosition(), Vec2(4, 9));

    view.remove();
    EXPECT_EQ(view.getBallNode(), nullptr);
    EXPECT_EQ(content->getChildrenCount(), 0u);
    EXPECT_EQ(view.getBall(), &ball) << "kept for the rebuild";
    // The size changes while no node exists, so the scale checked below can only come from the
    // rebuild reading the ball.
    ball.setSize(BallHandler::BIG);
    view.build(ball, Vec2(3, 8), content.get(), false);
    EXPECT_FLOAT_EQ(ballNode().getScaleX(), BuiltInIds::BallSizes::BIG);
}

TEST_F(BallViewTest, GrowsAndShrinksTheBallOneResizeAtATime) {
    view.grow();
    view.shrink();                 // ignored: the ball is still growing
    view.squash(10);               // no squash while resizing
    EXPECT_EQ(ballNode().getActionByTag(BallView::SQUASH_ACTION_TAG), nullptr);
    // Enough frames for the growth to end. Reaching exactly 1.35 on both axes shows that the
    // refused shrink and squash left no trace.
    LevelStage::runFrames(25);
    EXPECT_FLOAT_EQ(ballNode().getScaleX(), 1.35f);
    EXPECT_FLOAT_EQ(ballNode().getScaleY(), 1.35f);

    view.shrink();
    LevelStage::runFrames(10);
    EXPECT_FLOAT_EQ(ballNode().getScaleX(), 1.0f);
}

TEST_F(BallViewTest, SquashesTheBallOnLandingAndRestoresItsScale) {
    view.squash(-10);
    ASSERT_NE(ballNode().getActionByTag(BallView::SQUASH_ACTION_TAG), nullptr);
    LevelStage::runFrames(3);
    EXPECT_GT(ballNode().getScaleX(), 1.0f);
    EXPECT_LT(ballNode().getScaleY(), 1.0f);
    // Comes while the scale is still distorted. Ending at exactly 1 shows that this call did not
    // take the half-squashed scale as the one to return to.
    view.squash(-30);  // already squashing
    LevelStage::runFrames(10);
    EXPECT_FLOAT_EQ(ballNode().getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(ballNode().getScaleY(), 1.0f);
    EXPECT_EQ(ballNode().getActionByTag(BallView::SQUASH_ACTION_TAG), nullptr);
}

TEST_F(BallViewTest, RollsTheSkinByTheDistanceRolledOverTheFrame) {
    struct Case {
        const char* name;
        float rolled;  // blocks to the right
        float gravity;
        BallHandler::Size size;
        // The sign is that of rolled × gravity: 0.5 × -1 on the ceiling gives -55. A bigger ball
        // turns less over the same way, 55 / 1.35 or about 40.7.
        float degrees;
    };
    // Half a block in a frame of 1/60 s turns a small ball by 0.5 × 120 × 55 / 60 degrees.
    const Case cases[] = {
        {"right on the floor", 0.5f, 1, BallHandler::SMALL, 55},
        {"left on the floor", -0.5f, 1, BallHandler::SMALL, -55},
        {"right on the ceiling", 0.5f, -1, BallHandler::SMALL, -55},
        {"a big ball", 0.5f, 1, BallHandler::BIG, 55 / 1.35f},
        {"standing still", 0, 1, BallHandler::SMALL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new skin for each case starts unturned, so the rotation read below is that of one roll
        // and not a sum over the cases.
        view.remove();
        // Put back before the build, so that the distance is counted from x = 3: the first case
        // then rolls 3.5 - 3 = 0.5.
        ball.setPosition(Vec2(3, 2));
        ball.setSize(c.size);
        ball.setGravityMultiplier(c.gravity);
        view.build(ball, Vec2(3, 8), content.get(), false);
        ball.setPosition(Vec2(3 + c.rolled, 2));
        view.roll(1.0f / 60);
        EXPECT_NEAR(view.getSkinNode()->getRotation(), c.degrees, 1e-3f);
        view.roll(1.0f / 60);
        EXPECT_NEAR(view.getSkinNode()->getRotation(), c.degrees, 1e-3f) << "no further turn without rolling";
    }
}

TEST_F(BallViewTest, LosingALifeFliesTheBallUpInFlamesWithTheSadFaceThenCallsBack) {
    const Node* happy = view.getSkinNode();
    // A counter rather than a flag, so that a second call of the callback would show as well.
    int landings = 0;
    view.loseLife(67.5f, false, [&] { ++landings; });

    EXPECT_EQ(ballNode().getLocalZOrder(), 15) << "in front of the blocks";
    const std::vector<Node*> flames = flamesOf(&ballNode());
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_EQ(flames[0]->getLocalZOrder(), -1);
    EXPECT_EQ(flames[0]->getOpacity(), 80);
    // The ball's node measures in blocks and a small ball has scale 1, so 67.5 of the flames' own
    // units make one block.
    EXPECT_FLOAT_EQ(flames[0]->getScale(), 1 / 67.5f);
    EXPECT_NE(view.getSkinNode(), happy);
    EXPECT_EQ(view.getSkinNode()->getParent(), view.getBallNode());

    LevelStage::runFrames(60);
    EXPECT_GT(ballNode().getPositionY(), 8 + 10) << "the ball flies up";
    EXPECT_EQ(landings, 0) << "the flight takes two seconds";
    // 130 frames in all, a little past the 120 that two seconds take at 60 frames a second.
    LevelStage::runFrames(70);
    EXPECT_EQ(landings, 1);

    // The surface of a window twice as tall: the flames keep their size in blocks.
    view.fitView(135, false);
    // Looked up again after the landing, so the flames must still hang on the ball's node by then.
    EXPECT_FLOAT_EQ(flamesOf(&ballNode())[0]->getScale(), 1 / 135.0f);
}

TEST_F(BallViewTest, ASkinBuiltWhileTheLevelIsHeldHoldsToo) {
    view.loseLife(67.5f, true, [] {});
    EXPECT_TRUE(view.getSkinNode()->isPaused());
    view.remove();
    // The new skin runs because this call passes false: the hold given to loseLife does not carry
    // over to a rebuild.
    view.build(ball, Vec2(3, 8), content.get(), false);
    EXPECT_FALSE(view.getSkinNode()->isPaused());
}

}  // namespace
}  // namespace Tavrino
