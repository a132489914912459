/*
 * Checks the drawing of an exit gate: how its pieces are laid out, how the counter follows the
 * rings and how the gate opens. The fixture sets up one drawable, moves its pieces into a content
 * node as the level layer would, and then reaches them both through the content's children and
 * through the drawable's getters. Tests outside the fixture build a drawable of their own to vary
 * the pictures on disk, the ring count or whether setup() has run.
 */
#include "presentation/ExitDrawable.h"

#include <gtest/gtest.h>

#include "DrawableTestSupport.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/ClipNode.h"

namespace Tavrino {
namespace {

using engine::ClipNode;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

class ExitDrawableTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawable_ = ExitDrawable::create();
        drawable_->setup(Vec2(6, 2), BallHandler::NONE, 3);
        content_ = Node::create();
        // From here on the pieces are children of the content node and the drawable's own node is
        // empty, yet the getters must still return the same pieces.
        testing::adoptPieces(drawable_->toNode(), 10, content_.get());
    }

    // Declared first, so the files exist before SetUp() loads them and the folder outlives the
    // drawable and the content, which are destroyed before it.
    testing::PictureFolder pictures_{{"graphics/sand/leavesite-open.png", "graphics/sand/leavesite-left.png",
                                      "graphics/sand/leavesite-right.png", "graphics/sand/leavesite-circle.png"}};
    RefPtr<ExitDrawable> drawable_;
    RefPtr<Node> content_;
};

TEST_F(ExitDrawableTest, ClosedGateStandsOverTheExitsCentreWithItsCounter) {
    // Sorted by z, then order of arrival: passage, gate, circle, counter.
    const auto& pieces = content_->getChildren();
    ASSERT_EQ(pieces.size(), 4u);
    // The 2 × 2 area from (6, 2) of a 10-high map has its centre at (7, 7) in the layer.
    for (Node* piece : pieces) EXPECT_EQ(piece->getPosition(), Vec2(7, 7));

    Node* passage = pieces[0];
    EXPECT_EQ(passage->getLocalZOrder(), -1);
    EXPECT_TRUE(testing::hasPicture(passage));
    // The test pictures are 10 × 20 pixels, so equal sides show that width and height are each
    // fitted to the area, without keeping the picture's proportions.
    EXPECT_NEAR(testing::shownSize(passage).width, 2, 1e-5);
    EXPECT_NEAR(testing::shownSize(passage).height, 2, 1e-5);

    auto* gate = dynamic_cast<ClipNode*>(pieces[1]);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->getLocalZOrder(), 3);
    // The region is in the gate's own space, with the gate at its centre, and covers just the 2 ×
    // 2 area. A leaf that slides past its edge is cut off there.
    EXPECT_EQ(gate->getClippingRegion(), engine::Rect(-1, -1, 2, 2));
    EXPECT_EQ(drawable_->getLeftLeaf()->getParent(), gate);
    EXPECT_EQ(drawable_->getRightLeaf()->getParent(), gate);
    // Each leaf is 1 wide, so the left one covers -1 to 0 and the right one 0 to 1: closed, they
    // meet in the middle.
    EXPECT_EQ(drawable_->getLeftLeaf()->getPosition(), Vec2(-0.5f, 0));
    EXPECT_EQ(drawable_->getRightLeaf()->getPosition(), Vec2(0.5f, 0));
    for (Node* leaf : {static_cast<Node*>(drawable_->getLeftLeaf()), static_cast<Node*>(drawable_->getRightLeaf())}) {
        EXPECT_TRUE(testing::hasPicture(leaf));
        EXPECT_NEAR(testing::shownSize(leaf).width, 1, 1e-5);
        EXPECT_NEAR(testing::shownSize(leaf).height, 2, 1e-5);
    }

    EXPECT_EQ(pieces[2], drawable_->getCircle());
    EXPECT_EQ(pieces[2]->getLocalZOrder(), 3);
    EXPECT_TRUE(testing::hasPicture(pieces[2]));
    EXPECT_NEAR(testing::shownSize(pieces[2]).width, 0.425f, 1e-5);

    ScalableLabel* counter = drawable_->getCounter();
    EXPECT_EQ(pieces[3], counter);
    EXPECT_EQ(counter->getLocalZOrder(), 3);
    EXPECT_EQ(counter->getString(), "3");
    EXPECT_EQ(counter->getFontName(), "fonts/Neris-Black.otf");
    // Digits 0.17 blocks high, drawn 120 times finer.
    EXPECT_NEAR(counter->getFontSize(), 0.17f * 120, 1e-3);
    // The scale undoes the finer drawing: a font size of 20.4 times 1/120 is 0.17 blocks again.
    EXPECT_NEAR(counter->getScale(), 1.0f / 120, 1e-7);
    EXPECT_EQ(counter->getTextColor(), engine::Color4B(255, 230, 0, 255));
    EXPECT_EQ(counter->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(ExitDrawableTest, CounterFollowsTheRingsStillToPass) {
    // Going from 0 up to 12 shows that the number is taken as given, not counted down, and may
    // have two digits.
    for (int remaining : {2, 1, 0, 12}) {
        drawable_->setRemaining(remaining);
        EXPECT_EQ(drawable_->getCounter()->getString(), std::to_string(remaining));
    }
}

TEST_F(ExitDrawableTest, OpeningSlidesTheLeavesApartAndFadesTheCounter) {
    // The content belongs to no scene, so the test enters it by hand to have the pieces running
    // while their actions play, and leaves it again at the end.
    content_->onEnter();
    drawable_->activate();
    for (Node* piece : {static_cast<Node*>(drawable_->getLeftLeaf()), static_cast<Node*>(drawable_->getRightLeaf()),
                        static_cast<Node*>(drawable_->getCircle()), static_cast<Node*>(drawable_->getCounter())}) {
        EXPECT_EQ(piece->getNumberOfRunningActions(), 1u);
    }
    auto& actions = engine::Director::getInstance().getActionManager();
    // Thirty steps of 0.01 make 0.3 seconds, by which the opening must be over. The action manager
    // is stepped directly, so no real time passes.
    for (int frame = 0; frame < 30; ++frame) actions.update(0.01f);
    // Each leaf moves by its own width of 1. The left one then covers -2 to -1, just outside the
    // clipping region that starts at -1, so nothing of it is left to see.
    EXPECT_NEAR(drawable_->getLeftLeaf()->getPositionX(), -1.5f, 1e-4);
    EXPECT_NEAR(drawable_->getRightLeaf()->getPositionX(), 1.5f, 1e-4);
    EXPECT_EQ(drawable_->getCircle()->getOpacity(), 0);
    EXPECT_EQ(drawable_->getCounter()->getOpacity(), 0);
    content_->onExit();
}

TEST(ExitDrawable, EachPieceShowsItsOwnPicture) {
    enum Piece { PASSAGE, LEFT_LEAF, RIGHT_LEAF, CIRCLE };
    const char* images[] = {"graphics/sand/leavesite-open.png", "graphics/sand/leavesite-left.png",
                            "graphics/sand/leavesite-right.png", "graphics/sand/leavesite-circle.png"};
    for (int owner = PASSAGE; owner <= CIRCLE; ++owner) {
        SCOPED_TRACE(images[owner]);
        // Just one of the four files exists in each round, so only the piece that uses it may have
        // a picture. Two pieces with swapped images would fail here, which a folder holding all
        // four could not show.
        testing::PictureFolder pictures({images[owner]});
        RefPtr<ExitDrawable> drawable = ExitDrawable::create();
        drawable->setup(Vec2(0, 0), BallHandler::NONE, 1);
        // The passage has no getter; its z of -1 sorts it before the other children.
        const Node* pieces[] = {drawable->toNode()->getChildren()[0], drawable->getLeftLeaf(), drawable->getRightLeaf(),
                                drawable->getCircle()};
        for (int piece = PASSAGE; piece <= CIRCLE; ++piece) {
            EXPECT_EQ(testing::hasPicture(pieces[piece]), piece == owner);
        }
    }
}

TEST(ExitDrawable, CounterShowsZeroWithoutACount) {
    testing::EmptyPictureFolder pictures;
    RefPtr<ExitDrawable> drawable = ExitDrawable::create();
    // The count is left out here, so the counter has to show the default.
    drawable->setup(Vec2(0, 0), BallHandler::TOP);
    EXPECT_EQ(drawable->getCounter()->getString(), "0");
    EXPECT_EQ(drawable->toNode()->getPosition(), Vec2(1, 1));
    // Missing pictures must not change the structure: the four pieces are still there.
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 4u);
}

TEST(ExitDrawable, CounterLooksItsFontUpOnlyAtASizeItCanDraw) {
    // The game's own font, so that a lookup at a size without glyphs would be heard.
    engine::Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    RefPtr<ExitDrawable> drawable = ExitDrawable::create();
    drawable->setup(Vec2(0, 0), BallHandler::TOP, 2);
    // Ends the capture, so it comes before the checks, whose own messages should not be swallowed.
    const std::string said = ::testing::internal::GetCapturedStderr();
    engine::Log::setVerbose(false);
    EXPECT_EQ(said.find("no glyphs"), std::string::npos) << said;
    EXPECT_EQ(drawable->getCounter()->getString(), "2");
    // A silent log alone would also fit a counter that never got a font, so the text must have a
    // height as well.
    EXPECT_GT(drawable->getCounter()->getContentSize().height, 0) << "the digits were laid out with the font";
}

TEST(ExitDrawable, CallsBeforeSetupAreHarmless) {
    RefPtr<ExitDrawable> drawable = ExitDrawable::create();
    drawable->setRemaining(4);
    drawable->activate();
    // Neither call may create pieces; with no setup() there is nothing to update or animate.
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
