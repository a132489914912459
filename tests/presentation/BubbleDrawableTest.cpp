/*
 * Checks where the bubble picture lands in the level and that taking the bubble hides it. Each
 * placement goes through setup and then adoptPieces, which moves the sprite out of the drawable's
 * container and turns the map's downward y into the layer's upward y.
 */
#include "presentation/BubbleDrawable.h"

#include <gtest/gtest.h>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

TEST(BubbleDrawable, HangsTheBubbleFromTheCellsTopLeftCorner) {
    testing::PictureFolder pictures({"graphics/common/bubble.png"});
    RefPtr<BubbleDrawable> drawable = BubbleDrawable::create();
    // The top edge lies at 10 - 3 = 7, and the one-block bubble hangs down from there to 6.
    drawable->setup(Vec2(2, 3), BallHandler::NONE);
    RefPtr<Node> content = Node::create();
    testing::adoptPieces(drawable->toNode(), 10, content.get());
    ASSERT_EQ(content->getChildrenCount(), 1u);
    Node* bubble = content->getChildren()[0];
    EXPECT_TRUE(testing::hasPicture(bubble));
    EXPECT_EQ(bubble->getLocalZOrder(), 0);
    EXPECT_EQ(bubble->getOpacity(), 255);
    // Cell (2, 3) of a 10-high map spans x 2..3 and y 6..7 in layer coordinates.
    const engine::Rect box = bubble->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 2, 1e-5);
    EXPECT_NEAR(box.getMaxX(), 3, 1e-5);
    EXPECT_NEAR(box.getMinY(), 6, 1e-5);
    EXPECT_NEAR(box.getMaxY(), 7, 1e-5);
}

TEST(BubbleDrawable, TakenBubbleTurnsInvisibleWhereverItWasMoved) {
    testing::EmptyPictureFolder pictures;
    RefPtr<BubbleDrawable> drawable = BubbleDrawable::create();
    drawable->setup(Vec2(0, 0), BallHandler::NONE);
    RefPtr<Node> content = Node::create();
    testing::adoptPieces(drawable->toNode(), 4, content.get());
    // The container is empty by now, so activate has to reach the sprite without looking among the
    // container's children.
    drawable->activate();
    EXPECT_EQ(content->getChildren()[0]->getOpacity(), 0);
}

TEST(BubbleDrawable, ActivateBeforeSetupIsHarmless) {
    // Without setup there is no sprite yet, so activate must cope with having nothing to hide.
    RefPtr<BubbleDrawable> drawable = BubbleDrawable::create();
    drawable->activate();
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
