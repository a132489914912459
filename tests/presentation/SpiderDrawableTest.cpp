/*
 * Checks that a spider's picture follows the positions passed to notify. setup builds an inner
 * node with one sprite, and adoptPieces moves that node to a layer whose y runs up. notify then
 * takes level positions, whose y runs down, and moves the piece within the layer.
 */
#include "presentation/SpiderDrawable.h"

#include <gtest/gtest.h>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

TEST(SpiderDrawable, SpritesTopLeftCornerFollowsTheSpiderInTheLevel) {
    testing::PictureFolder pictures({"graphics/sand/spider.png"});
    RefPtr<SpiderDrawable> drawable = SpiderDrawable::create();
    drawable->setup(Vec2(3, 4), Entity::RIGHT);
    EXPECT_EQ(drawable->toNode()->getPosition(), Vec2(3, 4));
    RefPtr<Node> content = Node::create();
    testing::adoptPieces(drawable->toNode(), 12, content.get());
    ASSERT_EQ(content->getChildrenCount(), 1u);
    Node* inner = content->getChildren()[0];
    ASSERT_EQ(inner->getChildrenCount(), 1u);
    Node* sprite = inner->getChildren()[0];
    EXPECT_TRUE(testing::hasPicture(sprite));
    // This anchor makes the sprite's position its top-left corner, so the sum of positions below
    // needs no size.
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_NEAR(testing::shownSize(sprite).width, 2, 1e-5);
    EXPECT_NEAR(testing::shownSize(sprite).height, 2, 1e-5);

    struct Step {
        Vec2 spider;  // level coordinates
        Vec2 corner;  // layer coordinates of the sprite's top-left corner, 12-high map
    };
    // y is flipped on a map 12 high: 2.5 down becomes 12 - 2.5 = 9.5 up. The first step repeats
    // the position from setup, which must not shift the picture.
    const Step steps[] = {{{3, 4}, {3, 8}}, {{3.1f, 4}, {3.1f, 8}}, {{5, 2.5f}, {5, 9.5f}}, {{1, 6}, {1, 6}}};
    for (const Step& step : steps) {
        drawable->notify(step.spider);
        const Vec2 corner = inner->getPosition() + sprite->getPosition();
        EXPECT_NEAR(corner.x, step.corner.x, 1e-5);
        EXPECT_NEAR(corner.y, step.corner.y, 1e-5);
    }
}

TEST(SpiderDrawable, NotifyBeforeSetupIsHarmless) {
    RefPtr<SpiderDrawable> drawable = SpiderDrawable::create();
    // There is no piece to move yet, and none may appear.
    drawable->notify(Vec2(1, 1));
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
