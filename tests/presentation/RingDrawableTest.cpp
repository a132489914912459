/*
 * Checks a ring drawn as two halves, one behind the ball and one in front, each holding a coloured
 * sprite and a hidden grey one. setup picks pictures, widths and length by size, and places and
 * turns the halves by direction. adoptPieces may then move the halves to a layer, and deactivate
 * removes the coloured sprites and shows the grey ones wherever the halves now are. Sprites are
 * found by the tags ACTIVATED and DEACTIVATED.
 */
#include "presentation/RingDrawable.h"

#include <gtest/gtest.h>

#include <string>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

constexpr int SMALL = 1;
// A size of 5 gives a big ring too, so being big means not being SMALL.
constexpr int BIG = 0;

/// A half as set up: the coloured sprite shown over the hidden grey one, both width × length.
void expectHalf(Node* half, float width, float length) {
    // ASSERT leaves just this helper, so the calling test goes on with its next check.
    ASSERT_TRUE(half);
    ASSERT_EQ(half->getChildrenCount(), 2u);
    Node* activated = half->getChildByTag(RingDrawable::ACTIVATED);
    Node* deactivated = half->getChildByTag(RingDrawable::DEACTIVATED);
    ASSERT_TRUE(activated && deactivated);
    EXPECT_TRUE(activated->isVisible());
    EXPECT_FALSE(deactivated->isVisible());
    // Both sprites have the same size, so the ring keeps its shape when the grey one takes over.
    for (Node* sprite : {activated, deactivated}) {
        EXPECT_NEAR(testing::shownSize(sprite).width, width, 1e-5);
        EXPECT_NEAR(testing::shownSize(sprite).height, length, 1e-5);
    }
}

TEST(RingDrawable, SmallAndBigRingsUseTheirPicturesWidthsAndLength) {
    struct Case {
        const char* name;
        int size;
        std::string prefix;
        float firstWidth, secondWidth, length;
    };
    const Case cases[] = {
        {"small", SMALL, "graphics/sand/ring", RingDrawable::FIRST_SMALL_WIDTH, RingDrawable::SECOND_SMALL_WIDTH, 1.5f},
        {"big", BIG, "graphics/sand/ring-big", RingDrawable::FIRST_BIG_WIDTH, RingDrawable::SECOND_BIG_WIDTH, 2},
        {"any other size is big", 5, "graphics/sand/ring-big", RingDrawable::FIRST_BIG_WIDTH,
         RingDrawable::SECOND_BIG_WIDTH, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by owners below: 0 and 1 are the coloured first and second pictures, 2 and 3
        // their grey versions. The first picture belongs to the back half, the second to the front
        // half.
        const std::string images[] = {c.prefix + "1st2.png", c.prefix + "2nd2.png", c.prefix + "1st2-bw.png",
                                      c.prefix + "2nd2-bw.png"};
        // Each picture alone in turn: exactly the sprite it belongs to shows it.
        const struct {
            int image;
            bool back;
            int tag;
        } owners[] = {{0, true, RingDrawable::ACTIVATED},
                      {1, false, RingDrawable::ACTIVATED},
                      {2, true, RingDrawable::DEACTIVATED},
                      {3, false, RingDrawable::DEACTIVATED}};
        for (const auto& owner : owners) {
            SCOPED_TRACE(images[owner.image]);
            // Lives for one turn of the loop and is made before the ring, so setup can find just
            // this one picture.
            testing::PictureFolder pictures({images[owner.image]});
            RefPtr<RingDrawable> ring = RingDrawable::create();
            ring->setup(Vec2(0, 0), BallHandler::TOP, c.size);
            for (Node* half : {ring->getBackHalf(), ring->getFrontHalf()}) {
                for (int tag : {RingDrawable::ACTIVATED, RingDrawable::DEACTIVATED}) {
                    // True for one of the four sprites. Image 2 belongs to the grey back sprite:
                    // the back half gives true == true and its grey tag matches, while the front
                    // half gives false == true.
                    const bool mine = (half == ring->getBackHalf()) == owner.back && tag == owner.tag;
                    EXPECT_EQ(testing::hasPicture(half->getChildByTag(tag)), mine);
                }
            }
        }
        // With no picture at hand the sizes must come from the constants and not from an image.
        testing::EmptyPictureFolder pictures;
        RefPtr<RingDrawable> ring = RingDrawable::create();
        ring->setup(Vec2(0, 0), BallHandler::TOP, c.size);
        expectHalf(ring->getBackHalf(), c.firstWidth, c.length);
        expectHalf(ring->getFrontHalf(), c.secondWidth, c.length);
    }
}

TEST(RingDrawable, PlacesAndTurnsItsHalvesByDirection) {
    struct Case {
        BallHandler::Direction direction;
        int size;
        // ring is in level coordinates with y down, while back and front are offsets inside the
        // ring with y up.
        Vec2 ring, back, front;
        float rotation;
    };
    const float s = RingDrawable::SMALL_OFFSET;
    const float b = RingDrawable::BIG_OFFSET;
    // The ring is centred on the border between its cell and the next: from (4, 2) an upright one
    // has its centre at y 3, and one turned by 90 degrees at x 5. A quarter turn clockwise takes
    // the back offset (-s, 0) to (0, s), so that half ends up on top. Opposite directions share a
    // layout, and NONE leaves everything at the origin.
    const Case cases[] = {
        {BallHandler::TOP, SMALL, {4.5f, 3}, {-s, 0}, {s, 0}, 0},
        {BallHandler::BOTTOM, BIG, {4.5f, 3}, {-b, 0}, {b, 0}, 0},
        {BallHandler::LEFT, SMALL, {5, 2.5f}, {0, s}, {0, -s}, 90},
        {BallHandler::RIGHT, BIG, {5, 2.5f}, {0, b}, {0, -b}, 90},
        {BallHandler::NONE, SMALL, {0, 0}, {0, 0}, {0, 0}, 0},
    };
    testing::EmptyPictureFolder pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        RefPtr<RingDrawable> ring = RingDrawable::create();
        ring->setup(Vec2(4, 2), c.direction, c.size);
        EXPECT_EQ(ring->toNode(), ring.get()) << "the ring is its own container";
        EXPECT_EQ(ring->getPosition(), c.ring);
        EXPECT_EQ(ring->getBackHalf()->getPosition(), c.back);
        EXPECT_EQ(ring->getFrontHalf()->getPosition(), c.front);
        EXPECT_FLOAT_EQ(ring->getBackHalf()->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(ring->getFrontHalf()->getRotation(), c.rotation);
        // The ball (z 0) goes between the halves.
        EXPECT_EQ(ring->getBackHalf()->getLocalZOrder(), -1);
        EXPECT_EQ(ring->getFrontHalf()->getLocalZOrder(), 1);
    }
}

TEST(RingDrawable, WithoutASizeItIsASmallRing) {
    testing::EmptyPictureFolder pictures;
    RefPtr<RingDrawable> ring = RingDrawable::create();
    ring->setup(Vec2(1, 1), BallHandler::TOP);
    // 1.5 is the small length; a big ring would give 2.
    EXPECT_NEAR(testing::shownSize(ring->getBackHalf()->getChildByTag(RingDrawable::ACTIVATED)).height, 1.5f, 1e-5);
    EXPECT_EQ(ring->getBackHalf()->getPosition(), Vec2(-RingDrawable::SMALL_OFFSET, 0));
}

TEST(RingDrawable, PassedRingShowsOnlyGreyHalvesWhereTheLevelPutThem) {
    testing::EmptyPictureFolder pictures;
    RefPtr<RingDrawable> ring = RingDrawable::create();
    ring->setup(Vec2(4, 2), BallHandler::LEFT, SMALL);
    RefPtr<Node> content = Node::create();
    // The halves become children of content, yet the ring still reaches them, so deactivate keeps
    // working after the move.
    testing::adoptPieces(ring->toNode(), 10, content.get());
    ASSERT_EQ(content->getChildrenCount(), 2u);
    EXPECT_EQ(ring->getBackHalf()->getParent(), content.get());
    // The ring's level y of 2.5 becomes 10 - 2.5 = 7.5, and the half's offset is added without
    // being flipped.
    EXPECT_EQ(ring->getBackHalf()->getPosition(), Vec2(5, 7.5f + RingDrawable::SMALL_OFFSET));

    // The second pass calls deactivate when the coloured sprites are already gone, and must give
    // the same result.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ring->deactivate();
        for (Node* half : {ring->getBackHalf(), ring->getFrontHalf()}) {
            EXPECT_EQ(half->getChildByTag(RingDrawable::ACTIVATED), nullptr);
            Node* grey = half->getChildByTag(RingDrawable::DEACTIVATED);
            ASSERT_TRUE(grey);
            EXPECT_TRUE(grey->isVisible());
            // One child left shows that the coloured sprite was removed and not just hidden.
            EXPECT_EQ(half->getChildrenCount(), 1u);
        }
    }
}

TEST(RingDrawable, DeactivateBeforeSetupIsHarmless) {
    RefPtr<RingDrawable> ring = RingDrawable::create();
    // Without setup there are no halves to change, and none may be created.
    ring->deactivate();
    EXPECT_EQ(ring->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace Tavrino
