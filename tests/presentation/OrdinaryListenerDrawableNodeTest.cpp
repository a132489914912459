/*
 * Checks that inflaters, deflaters, helium, levitation and speed changers each draw one sprite
 * with the right picture, size and turn. A drawable is created, given its level position and
 * direction by setup, and then read back through the container that toNode returns. The picture
 * folder objects decide which images can be found, so each test makes them before the drawable.
 * One test goes on to hand the sprite to a layer through adoptPieces and checks where it ends up.
 */
#include "presentation/OrdinaryListenerDrawableNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DrawableTestSupport.h"
#include "engine/core/RefPtr.h"
#include "presentation/DeflaterDrawable.h"
#include "presentation/HeliumDrawable.h"
#include "presentation/InflaterDrawable.h"
#include "presentation/LevitationDrawable.h"
#include "presentation/SpeedChangerDrawable.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using testing::shownSize;

struct Kind {
    const char* name;
    // Returns the base type, so one loop can run the same checks on five different drawables.
    std::function<OrdinaryListenerDrawableNode*()> create;
    std::string image;
    // Expected size in cells before the sprite is turned.
    float width;
    float height;
};

const Kind KINDS[] = {
    {"inflater", [] { return InflaterDrawable::create(); }, "graphics/sand/inflater.png", 0.5f, 1},
    {"deflater", [] { return DeflaterDrawable::create(); }, "graphics/sand/deflater.png", 1, 1},
    {"helium", [] { return HeliumDrawable::create(); }, "graphics/sand/helium.png", 0.8f, 1},
    {"levitation", [] { return LevitationDrawable::create(); }, "graphics/sand/levitation.png", 1, 1},
    {"speed", [] { return SpeedChangerDrawable::create(); }, "graphics/sand/speed.png", 1, 1},
};

TEST(OrdinaryListenerDrawableNode, EachModifierShowsItsOwnPictureAtItsSizeCentredOnTheCell) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        // Only this kind's picture exists, so a sprite with a picture proves the file name.
        testing::PictureFolder pictures({kind.image});
        RefPtr<OrdinaryListenerDrawableNode> drawable = kind.create();
        // ASSERT leaves the whole test, so a null here also skips the kinds that follow.
        ASSERT_TRUE(drawable);
        drawable->setup(Vec2(3, 7), BallHandler::TOP);
        Node* container = drawable->toNode();
        ASSERT_NE(container, drawable.get()) << "the pieces live in a container of their own";
        // The cell's corner (3, 7) plus half a cell each way.
        EXPECT_EQ(container->getPosition(), Vec2(3.5f, 7.5f));
        ASSERT_EQ(container->getChildrenCount(), 1u);
        Node* sprite = container->getChildren()[0];
        EXPECT_TRUE(testing::hasPicture(sprite));
        EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
        // With the anchor in the middle and the sprite at the container's origin, a turn spins the
        // picture about the cell's centre instead of swinging it out of the cell.
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->getLocalZOrder(), 0);
        EXPECT_NEAR(shownSize(sprite).width, kind.width, 1e-5);
        EXPECT_NEAR(shownSize(sprite).height, kind.height, 1e-5);
    }
}

TEST(OrdinaryListenerDrawableNode, TurnsThePictureClockwiseToFaceTheDirection) {
    struct Case {
        BallHandler::Direction direction;
        float rotation;
    };
    // NONE is drawn like TOP; the others follow in quarter turns.
    const Case cases[] = {
        {BallHandler::TOP, 0}, {BallHandler::NONE, 0}, {BallHandler::RIGHT, 90},
        {BallHandler::BOTTOM, 180}, {BallHandler::LEFT, 270},
    };
    testing::EmptyPictureFolder pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        RefPtr<InflaterDrawable> drawable = InflaterDrawable::create();
        drawable->setup(Vec2(0, 0), c.direction);
        EXPECT_FLOAT_EQ(drawable->toNode()->getChildren()[0]->getRotation(), c.rotation);
    }
}

TEST(OrdinaryListenerDrawableNode, RightFacingInflaterIsAHalfBlockStripTurnedOnItsCell) {
    testing::PictureFolder pictures({"graphics/sand/inflater.png"});
    RefPtr<InflaterDrawable> drawable = InflaterDrawable::create();
    drawable->setup(Vec2(5, 2), BallHandler::RIGHT);
    RefPtr<Node> content = Node::create();
    // Moves the sprite out of its container into content and flips y: 2.5 down from the top of the
    // map becomes 10 - 2.5 = 7.5 up.
    testing::adoptPieces(drawable->toNode(), 10, content.get());
    ASSERT_EQ(content->getChildrenCount(), 1u);
    Node* sprite = content->getChildren()[0];
    // Level cell (5, 2) of a 10-high map has its centre at (5.5, 7.5) in layer coordinates.
    EXPECT_EQ(sprite->getPosition(), Vec2(5.5f, 7.5f));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 90);
    const engine::Rect box = sprite->getBoundingBox();
    // The 0.5 by 1 strip turned by 90 degrees fills a box 1 wide and 0.5 high.
    EXPECT_NEAR(box.size.width, 1, 1e-5);
    EXPECT_NEAR(box.size.height, 0.5f, 1e-5);
    EXPECT_NEAR(box.getMidX(), 5.5f, 1e-5);
    EXPECT_NEAR(box.getMidY(), 7.5f, 1e-5);
}

TEST(OrdinaryListenerDrawableNode, MissingPictureStillGivesAPieceOfTheRightSize) {
    testing::EmptyPictureFolder pictures;
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        RefPtr<OrdinaryListenerDrawableNode> drawable = kind.create();
        drawable->setup(Vec2(1, 1), BallHandler::LEFT);
        ASSERT_EQ(drawable->toNode()->getChildrenCount(), 1u);
        Node* sprite = drawable->toNode()->getChildren()[0];
        EXPECT_FALSE(testing::hasPicture(sprite));
        // The width is right without a picture, so it cannot come from the image.
        EXPECT_NEAR(shownSize(sprite).width, kind.width, 1e-5);
    }
}

}  // namespace
}  // namespace Tavrino
