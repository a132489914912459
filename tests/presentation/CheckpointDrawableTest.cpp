/*
 * Follows a checkpoint through its states: available, current once activated, and not drawn after
 * deactivation. The fixture sets up a drawable and moves its one piece, a node holding both flags,
 * into a content node as a level would. State changes are then made on the drawable and observed
 * on that moved node. Flags are taken away rather than hidden, so the order of calls matters and a
 * superseded checkpoint stays empty.
 */
#include "presentation/CheckpointDrawable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

class CheckpointDrawableTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawable_ = CheckpointDrawable::create();
        drawable_->setup(Vec2(6, 1), BallHandler::NONE);
        content_ = Node::create();
        testing::adoptPieces(drawable_->toNode(), 8, content_.get());
        // The fixture needs exactly one piece; failing here keeps the next line from indexing an
        // empty list.
        ASSERT_EQ(content_->getChildrenCount(), 1u);
        flags_ = content_->getChildren()[0];
    }

    // Declared first so that it exists before the sprites are made and is destroyed after the
    // nodes below have let go of them.
    testing::PictureFolder pictures_{
        std::initializer_list<std::string>{"graphics/common/cp-available.png", "graphics/common/cp-current.png"}};
    RefPtr<CheckpointDrawable> drawable_;
    RefPtr<Node> content_;
    // Not owned: the node lives as long as content_ holds it.
    Node* flags_ = nullptr;
};

TEST_F(CheckpointDrawableTest, StartsShowingOnlyTheAvailableFlagCentredOnTheCell) {
    // Cell (6, 1) has its centre at (6.5, 1.5) in map coordinates; in a map 8 high that becomes y
    // = 8 - 1.5 = 6.5.
    EXPECT_EQ(flags_->getPosition(), Vec2(6.5f, 6.5f));
    EXPECT_EQ(flags_->getLocalZOrder(), 0);
    Node* available = flags_->getChildByTag(CheckpointDrawable::AVAILABLE_TAG);
    Node* current = flags_->getChildByTag(CheckpointDrawable::CURRENT_TAG);
    ASSERT_TRUE(available && current);
    EXPECT_TRUE(available->isVisible());
    EXPECT_FALSE(current->isVisible());
    for (Node* flag : {available, current}) {
        EXPECT_TRUE(testing::hasPicture(flag));
        EXPECT_EQ(flag->getPosition(), Vec2(0, 0));
        EXPECT_EQ(flag->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The test picture is 10 x 20, yet both sides come out at 1.65, so each axis has its own
        // scale: 0.165 across and 0.0825 down.
        EXPECT_NEAR(testing::shownSize(flag).width, 1.65f, 1e-5);
        EXPECT_NEAR(testing::shownSize(flag).height, 1.65f, 1e-5);
    }
}

TEST_F(CheckpointDrawableTest, ReachedCheckpointSwapsToTheCurrentFlag) {
    drawable_->activate();
    EXPECT_EQ(flags_->getChildByTag(CheckpointDrawable::AVAILABLE_TAG), nullptr);
    Node* current = flags_->getChildByTag(CheckpointDrawable::CURRENT_TAG);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isVisible());
}

TEST_F(CheckpointDrawableTest, SupersededCheckpointIsNoLongerDrawn) {
    drawable_->activate();
    drawable_->deactivate();
    EXPECT_EQ(flags_->getChildrenCount(), 0u);
    // A second deactivate and a late activate both find the flags gone and must leave it so.
    drawable_->deactivate();
    drawable_->activate();
    EXPECT_EQ(flags_->getChildrenCount(), 0u) << "nothing comes back once superseded";
}

TEST(CheckpointDrawable, EachFlagShowsItsOwnPicture) {
    struct Case {
        const char* image;
        int tagWithPicture;
    };
    const Case cases[] = {{"graphics/common/cp-available.png", CheckpointDrawable::AVAILABLE_TAG},
                          {"graphics/common/cp-current.png", CheckpointDrawable::CURRENT_TAG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        // Only one of the two pictures exists in each pass, so a flag that loaded the other's file
        // would show up as missing or present at the wrong tag. The folder must be in place before
        // setup makes the sprites.
        testing::PictureFolder pictures({c.image});
        RefPtr<CheckpointDrawable> drawable = CheckpointDrawable::create();
        drawable->setup(Vec2(0, 0), BallHandler::NONE);
        // The pieces were not adopted here, so the flags are still in the drawable's own
        // container.
        Node* flags = drawable->toNode()->getChildren()[0];
        for (int tag : {CheckpointDrawable::AVAILABLE_TAG, CheckpointDrawable::CURRENT_TAG}) {
            EXPECT_EQ(testing::hasPicture(flags->getChildByTag(tag)), tag == c.tagWithPicture);
        }
    }
}

TEST(CheckpointDrawable, CallsBeforeSetupAreHarmless) {
    RefPtr<CheckpointDrawable> drawable = CheckpointDrawable::create();
    drawable->activate();
    drawable->deactivate();
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
