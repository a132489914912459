/*
 * Checks the arithmetic of the sizing helpers: the setters divide a wanted size by the node's
 * content size to get a scale, and getRealSpriteSize multiplies the content by the scale. The
 * nodes here are bare and need no scene. Only the interface scale depends on the director, which
 * must have its starting height for that test.
 */
#include "shell/ui/TTUSizing.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;

TEST(TTUSizing, ScalesANodeToCoverASize) {
    struct Case {
        const char* what;
        Size content;
        void (*resize)(Node*);
        float scaleX;
        float scaleY;
    };
    // For a 40 × 20 node, 80 × 10 gives scales of 80 / 40 = 2 and 10 / 20 = 0.5. The proportional
    // setters take one axis and use its scale for both: 60 / 20 = 3 and 10 / 40 = 0.25.
    const Case cases[] = {
        {"sprite size stretches each axis", {40, 20}, [](Node* n) { TTU::setSpriteSize(n, Size(80, 10)); }, 2, 0.5f},
        {"proportional height", {40, 20}, [](Node* n) { TTU::setProportionalHeight(n, 60); }, 3, 3},
        {"proportional width", {40, 20}, [](Node* n) { TTU::setProportionalWidth(n, 10); }, 0.25f, 0.25f},
        // An axis without content keeps the scale it had; no scale could give it a size.
        {"sprite size of a flat node", {40, 0}, [](Node* n) { TTU::setSpriteSize(n, Size(20, 10)); }, 0.5f, 1.7f},
        {"height of a node without content", {0, 0}, [](Node* n) { TTU::setProportionalHeight(n, 10); }, 1.7f, 1.7f},
        {"width of a node without content", {0, 5}, [](Node* n) { TTU::setProportionalWidth(n, 10); }, 1.7f, 1.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = Node::create();
        node->setContentSize(c.content);
        // None of the calculated scales is 1.7, so an axis left alone can be told from one that
        // was set.
        node->setScale(1.7f);
        c.resize(node.get());
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
    }
}

TEST(TTUSizing, GivesTheSizeANodeCoversWithItsOwnScale) {
    RefPtr<Node> parent = Node::create();
    // Were the parent's scale counted, the result would be 200 × 600 instead of 40 × 0.5 = 20 by
    // 20 × 3 = 60.
    parent->setScale(10);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize(Size(40, 20));
    node->setScale(0.5f, 3);
    const Size size = TTU::getRealSpriteSize(node);
    EXPECT_FLOAT_EQ(size.width, 20) << "the parent's scale does not count";
    EXPECT_FLOAT_EQ(size.height, 60);
}

TEST(TTUSizing, ScalesTheInterfaceByTheVisibleHeightOverTheBaseHeight) {
    // The game's fixed height, which the director starts with.
    ASSERT_FLOAT_EQ(engine::Director::getInstance().getVisibleSize().height, 1080);
    // 1080 / 1.5 puts the base height at 720.
    EXPECT_FLOAT_EQ(TTU::getInterfaceScale(), 1.5f);
    EXPECT_FLOAT_EQ(TTU::getFontScale(), 1.5f);
}

}  // namespace
}  // namespace Tavrino
