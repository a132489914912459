/*
 * Renders a clipped red sprite to a canvas and reads the pixels back, so a clip is judged by what
 * reaches the screen. The table test builds one small tree per case, puts red into the node the
 * case returns, draws a frame and compares the canvas with an expected rectangle. The last test
 * checks that a clip ends with its own subtree. A frame has to be drawn before the pixels are
 * read.
 */
#include "engine/scene/ClipNode.h"

#include <gtest/gtest.h>

#include <functional>

#include "../support/PixelStage.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using namespace engine::testing;

class ClipNodeTest : public PixelStage {
protected:
    /// A red sprite far larger than the canvas, centred on the node's origin.
    void fillWithRed(Node* parent) {
        Sprite* sprite = Sprite::createWithTexture(paintTexture(2, 2, [](int, int) { return RED; }));
        // Red reaches 500 units each way from the origin, so even a node at x = -300 would cover
        // the canvas up to x = 200; black there comes from the clip, not from a sprite that ends
        // too early.
        sprite->setContentSize(Size(1000, 1000));
        sprite->setPosition(0, 0);
        parent->addChild(sprite);
    }

    /// Every pixel of the canvas is red inside `shown` (scene coordinates) and black outside.
    void expectRedExactlyIn(const Rect& shown) {
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The far edges are exclusive: a region at x 50 and 60 wide holds columns 50 to
                // 109. An empty rectangle holds no pixel.
                bool inside = x >= shown.getMinX() && x < shown.getMaxX() && y >= shown.getMinY() && y < shown.getMaxY();
                // Only mismatches raise the count, and the first three are named, so a wholly
                // wrong picture doesn't flood the log.
                if ((sceneColor(x, y) == RED) != inside && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (inside ? "red" : "black");
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(ClipNodeTest, ShowsItsSubtreeOnlyInsideItsRegionWhereverTheRegionEndsUp) {
    struct Case {
        const char* name;
        std::function<Node*(Scene*)> build;  ///< returns the node the red sprite goes into
        Rect shown;
    };
    const Case cases[] = {
        {"the content rectangle by default",
         [](Scene* scene) {
             ClipNode* clip = ClipNode::create();
             clip->setContentSize(Size(60, 40));
             clip->setPosition(50, 50);
             scene->addChild(clip);
             return clip;
         },
         {50, 50, 60, 40}},
        {"a region of its own, given by its top-left and bottom-right corners",
         [](Scene* scene) {
             // The height is negative: y runs from 30 down to 10 and x from -10 to 40, which the
             // position moves to 90..140 and 110..130. The content size plays no part.
             ClipNode* clip = ClipNode::create(Rect(-10, 30, 50, -20));
             clip->setContentSize(Size(5, 5));
             clip->setPosition(100, 100);
             scene->addChild(clip);
             return clip;
         },
         {90, 110, 50, 20}},
        {"scaled about a centred anchor and moved",
         [](Scene* scene) {
             ClipNode* clip = ClipNode::create();
             clip->setContentSize(Size(20, 10));
             clip->setAnchorPoint(Vec2(0.5f, 0.5f));
             // 20 x 10 becomes 60 x 20 about the anchor, which lies at (120, 80) with the holder's
             // offset, so the corner is (90, 70).
             clip->setScale(3, 2);
             clip->setPosition(100, 60);
             Node* holder = Node::create();
             holder->setPosition(20, 20);
             holder->addChild(clip);
             scene->addChild(holder);
             return clip;
         },
         {90, 70, 60, 20}},
        {"turned a quarter: the box around the turned region",
         [](Scene* scene) {
             ClipNode* clip = ClipNode::create();
             clip->setContentSize(Size(40, 10));
             // Clockwise, the 40 units of width point down from y = 150 to 110 and the 10 of
             // height point right.
             clip->setRotation(90);
             clip->setPosition(50, 150);
             scene->addChild(clip);
             return clip;
         },
         {50, 110, 10, 40}},
        {"nested: only where both overlap",
         [](Scene* scene) {
             ClipNode* outer = ClipNode::create(Rect(0, 0, 100, 100));
             outer->setPosition(20, 20);
             // In the scene the outer region spans 20..120 both ways, the inner one x 80..180 and
             // y 50..100.
             ClipNode* inner = ClipNode::create(Rect(0, 0, 100, 50));
             inner->setPosition(60, 30);
             outer->addChild(inner);
             scene->addChild(outer);
             return inner;
         },
         {80, 50, 40, 50}},
        {"nested without overlap: nothing",
         [](Scene* scene) {
             ClipNode* outer = ClipNode::create(Rect(0, 0, 50, 50));
             ClipNode* inner = ClipNode::create(Rect(100, 100, 50, 50));
             outer->addChild(inner);
             scene->addChild(outer);
             return inner;
         },
         {}},
        {"wholly off the canvas: nothing",
         [](Scene* scene) {
             ClipNode* clip = ClipNode::create(Rect(0, 0, 50, 50));
             clip->setPosition(-300, 40);
             scene->addChild(clip);
             return clip;
         },
         {}},
        {"clipping off: everything",
         [](Scene* scene) {
             ClipNode* clip = ClipNode::create(Rect(0, 0, 10, 10));
             clip->setClippingEnabled(false);
             scene->addChild(clip);
             return clip;
         },
         {0, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the previous tree must go or its red would show.
        scene_->removeAllChildren();
        fillWithRed(c.build(scene_));
        canvas_.drawFrame();
        expectRedExactlyIn(c.shown);
    }
}

TEST_F(ClipNodeTest, LeavesWhatFollowsItUnclipped) {
    ClipNode* clip = ClipNode::create(Rect(0, 0, 10, 10));
    scene_->addChild(clip);
    fillWithRed(clip);
    Node* after = Node::create();
    after->setPosition(100, 100);
    scene_->addChild(after);
    // This red covers the whole canvas, so a clip still in force would leave all but a 10 x 10
    // corner black.
    fillWithRed(after);
    canvas_.drawFrame();
    expectRedExactlyIn({0, 0, 200, 200});
}

}  // namespace
}  // namespace engine
