/*
 * Checks the picture, size, place and turn of small and big spikes. setup takes a level position,
 * a direction and an optional size, and adds one sprite to the container that toNode returns. A
 * small spike is centred on its cell, while a big one is two cells long, so its centre moves half
 * a cell along the axis it lies on. One test moves the sprite to a layer and compares the area it
 * covers with the cells the spike hurts in.
 */
#include "presentation/SpikeDrawable.h"

#include <gtest/gtest.h>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

TEST(SpikeDrawable, SmallAndBigSpikesUseTheirPicturesSizesAndCentres) {
    struct Case {
        const char* name;
        Spike::Size size;
        BallHandler::Direction direction;
        const char* image;
        // Size before the turn, so a cactus on its side is still 1 by 2.
        float width, height;
        Vec2 centre;  // level coordinates, for the position (4, 6)
    };
    // An upright cactus at (4, 6) covers y 6 to 8, which puts its centre at y 7; a lying one
    // covers x 4 to 6, with its centre at x 5. Without a direction the centre is not moved, even
    // for a cactus.
    const Case cases[] = {
        {"small up", Spike::SMALL, BallHandler::TOP, "graphics/sand/spike.png", 0.5f, 1, {4.5f, 6.5f}},
        {"small left", Spike::SMALL, BallHandler::LEFT, "graphics/sand/spike.png", 0.5f, 1, {4.5f, 6.5f}},
        // Covers its own cell and the one below.
        {"cactus up", Spike::BIG, BallHandler::TOP, "graphics/sand/cactus.png", 1, 2, {4.5f, 7}},
        {"cactus down", Spike::BIG, BallHandler::BOTTOM, "graphics/sand/cactus.png", 1, 2, {4.5f, 7}},
        // Lying on its side it covers its cell and the one to the right.
        {"cactus left", Spike::BIG, BallHandler::LEFT, "graphics/sand/cactus.png", 1, 2, {5, 6.5f}},
        {"cactus right", Spike::BIG, BallHandler::RIGHT, "graphics/sand/cactus.png", 1, 2, {5, 6.5f}},
        {"cactus without direction", Spike::BIG, BallHandler::NONE, "graphics/sand/cactus.png", 1, 2, {4.5f, 6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just this case's picture can be found, so hasPicture below also proves the file name.
        testing::PictureFolder pictures({c.image});
        RefPtr<SpikeDrawable> drawable = SpikeDrawable::create();
        drawable->setup(Vec2(4, 6), c.direction, c.size);
        EXPECT_EQ(drawable->toNode()->getPosition(), c.centre);
        ASSERT_EQ(drawable->toNode()->getChildrenCount(), 1u);
        Node* sprite = drawable->toNode()->getChildren()[0];
        EXPECT_TRUE(testing::hasPicture(sprite));
        EXPECT_NEAR(testing::shownSize(sprite).width, c.width, 1e-5);
        EXPECT_NEAR(testing::shownSize(sprite).height, c.height, 1e-5);
    }
}

TEST(SpikeDrawable, BigSpikeLyingOnItsSideCoversTheTwoCellsItHurtsIn) {
    // A big spike pointing left at (4, 6) hurts over x 3..5, y 6..7; it is drawn from (3, 6).
    testing::EmptyPictureFolder pictures;
    RefPtr<SpikeDrawable> drawable = SpikeDrawable::create();
    // The position given is the left one of the two cells, since a lying cactus is drawn from its
    // position to the right.
    drawable->setup(Vec2(3, 6), BallHandler::LEFT, Spike::BIG);
    RefPtr<Node> content = Node::create();
    testing::adoptPieces(drawable->toNode(), 10, content.get());
    // The centre (4, 6.5) becomes (4, 3.5) in the layer, and the 1 by 2 sprite on its side gives a
    // box 2 wide and 1 high around it.
    const engine::Rect box = content->getChildren()[0]->getBoundingBox();
    // Layer coordinates of a 10-high map: y 6..7 down is 3..4 up.
    EXPECT_NEAR(box.getMinX(), 3, 1e-5);
    EXPECT_NEAR(box.getMaxX(), 5, 1e-5);
    EXPECT_NEAR(box.getMinY(), 3, 1e-5);
    EXPECT_NEAR(box.getMaxY(), 4, 1e-5);
}

TEST(SpikeDrawable, WithoutASizeItIsTheSmallSpike) {
    testing::PictureFolder pictures({"graphics/sand/spike.png"});
    RefPtr<SpikeDrawable> drawable = SpikeDrawable::create();
    // The size argument is left out. Only the small picture can be found, so a cactus would have
    // none.
    drawable->setup(Vec2(2, 2), BallHandler::BOTTOM);
    ASSERT_EQ(drawable->toNode()->getChildrenCount(), 1u);
    Node* sprite = drawable->toNode()->getChildren()[0];
    EXPECT_TRUE(testing::hasPicture(sprite));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 180);
    EXPECT_NEAR(testing::shownSize(sprite).width, 0.5f, 1e-5);
}

TEST(SpikeDrawable, UnknownSizeDrawsNothing) {
    testing::EmptyPictureFolder pictures;
    RefPtr<SpikeDrawable> drawable = SpikeDrawable::create();
    // The cast makes a size that setup has no sprite for; the container still exists but stays
    // empty.
    drawable->setup(Vec2(2, 2), BallHandler::TOP, static_cast<Spike::Size>(7));
    EXPECT_EQ(drawable->toNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
