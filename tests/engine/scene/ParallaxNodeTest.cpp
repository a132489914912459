#include "engine/scene/ParallaxNode.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(ParallaxNode, PlacesEachBandAtTheScrollTimesItsRatioLessOnePlusItsOffset) {
    // The level's scenery: the container is scaled by 1080 / 8 units a block and follows the
    // camera result P, in blocks.
    constexpr float S = 1080.0f / 8;
    struct Case {
        const char* name;
        float scale;
        Vec2 scroll, ratio, offset;
        Vec2 inContainer;  ///< P × (ratio − 1) + offset
        Vec2 onScreen;     ///< P + s × that
    };
    const Case cases[] = {
        {"at rest", S, {0, 0}, {1.2f, 1.03f}, {0, 0}, {0, 0}, {0, 0}},
        {"far hills, scrolled right and up", S, {-10, -4}, {1.2f, 1.03f}, {0, 0}, {-2, -0.12f}, {-280, -20.2f}},
        {"sand with its offset", S, {-10, -4}, {1.37f, 1.09f}, {0, 0.325f}, {-3.7f, -0.035f}, {-509.5f, -8.725f}},
        {"scrolled the other way", S, {6, 2}, {1.4f, 1.11f}, {0, 0}, {2.4f, 0.22f}, {330, 31.7f}},
        {"unscaled: ratio 0 stays still", 1, {50, -20}, {0, 0}, {3, 4}, {-47, 24}, {3, 4}},
        {"unscaled: ratio 1 moves with the container", 1, {50, -20}, {1, 1}, {3, 4}, {3, 4}, {53, -16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> layer = Node::create();
        ParallaxNode* parallax = ParallaxNode::create();
        parallax->setScale(c.scale);
        layer->addChild(parallax);
        Node* band = Node::create();
        parallax->addChild(band, -1, c.ratio, c.offset);
        parallax->setPosition(c.scroll);
        expectNear(band->getPosition(), c.inContainer);
        expectNear(band->convertToWorldSpace(Vec2()), c.onScreen);
        EXPECT_EQ(band->getLocalZOrder(), -1);
    }
}

TEST(ParallaxNode, PlacesABandWhenAddedAndForgetsItWhenRemoved) {
    RefPtr<ParallaxNode> parallax = ParallaxNode::create();
    parallax->setPosition(10, 10);
    RefPtr<Node> band = Node::create();
    parallax->addChild(band.get(), 0, Vec2(0.5f, 2), Vec2(1, 1));
    // Placed at once for the position it joined at.
    expectNear(band->getPosition(), Vec2(-4, 11));

    Node* plain = Node::create();
    plain->setPosition(7, 7);
    parallax->addChild(plain);
    parallax->setPosition(20, 0);
    expectNear(band->getPosition(), Vec2(-9, 1));
    // A plain child stays where it was put.
    expectNear(plain->getPosition(), Vec2(7, 7));

    parallax->removeChild(band.get());
    parallax->setPosition(0, 0);
    // A removed band is no longer moved.
    expectNear(band->getPosition(), Vec2(-9, 1));

    Node* gone = Node::create();
    parallax->addChild(gone, 0, Vec2(2, 2), Vec2());
    parallax->removeAllChildren();
    parallax->setPosition(5, 5);  // would touch the freed band if it were still listed
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
