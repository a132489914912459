/*
 * Checks the sheets and wave strips that make up a pool of water, by reading their sizes,
 * positions, z orders and pictures from the node tree. Still water has only a body and a front
 * sheet; moving water adds two clipped rows of waves between them. The wave elements are built
 * when the water is drawn, so the tests draw it once on a pretended screen before looking at them.
 * Drift comes from update() and bobbing from actions, so the two are driven separately.
 */
#include "presentation/WaterDrawable.h"

#include <gtest/gtest.h>

#include "DrawableTestSupport.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClipNode.h"

namespace Tavrino {
namespace {

using engine::ClipNode;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

const engine::Rect AREA(2, 5, 3, 2);  // top-left corner (2, 5) in level coordinates, 3 × 2

/// Draws the water once, as a frame does, on a screen of 960 × 540 pixels, 100 pixels a cell
/// unless told otherwise.
void drawOnce(WaterDrawable& water, const engine::AffineTransform& levelToScreen = engine::AffineTransform::scale(100, 100)) {
    engine::Renderer renderer(nullptr);
    // The renderer is given no real target, so the screen size that decides which waves are in
    // sight is set by hand.
    renderer.setOutputSize(960, 540);
    engine::VisitState screen;
    // At 100 pixels a cell the surface of AREA runs from x 200 to 500 at y 500, which lies inside
    // 960 × 540.
    screen.transform = levelToScreen;
    water.toNode()->visit(renderer, screen);
}

/// Water at AREA, drawn once on a screen that shows all of it: its waves are built on sight.
RefPtr<WaterDrawable> makeWater(bool still) {
    RefPtr<WaterDrawable> water = WaterDrawable::create();
    water->setup(AREA, still);
    drawOnce(*water);
    return water;
}

// Compares one sheet with the place and look expected of it. The anchor (0, 1) makes the position
// the sheet's top-left corner, so the water hangs down from its surface. Sizes are those shown
// after scaling, whatever the size of the picture.
void expectSheet(Node* sheet, float width, float height, Vec2 position, int opacity, int z) {
    EXPECT_NEAR(testing::shownSize(sheet).width, width, 1e-5);
    EXPECT_NEAR(testing::shownSize(sheet).height, height, 1e-5);
    EXPECT_EQ(sheet->getAnchorPoint(), Vec2(0, 1));
    EXPECT_NEAR(sheet->getPositionX(), position.x, 1e-5);
    EXPECT_NEAR(sheet->getPositionY(), position.y, 1e-5);
    EXPECT_EQ(sheet->getOpacity(), opacity);
    EXPECT_EQ(sheet->getLocalZOrder(), z);
}

TEST(WaterDrawable, StillWaterIsABodyBehindTheBallAndAFaintFrontOverIt) {
    testing::PictureFolder pictures({"graphics/sand/water.png"});
    RefPtr<WaterDrawable> water = WaterDrawable::create();
    // With the second argument left out the water is still, which the missing back waves confirm
    // below.
    water->setup(AREA);
    Node* container = water->toNode();
    EXPECT_EQ(container->getPosition(), Vec2(2, 5));
    ASSERT_EQ(container->getChildrenCount(), 2u);
    Node* body = container->getChildren()[0];
    Node* front = container->getChildren()[1];
    EXPECT_TRUE(testing::hasPicture(body));
    EXPECT_TRUE(testing::hasPicture(front));
    expectSheet(body, 3, 2, {0, 0}, 255, -2);
    expectSheet(front, 3, 2, {0, 0}, 64, 1);
    EXPECT_EQ(water->getBackWaves(), nullptr);
    // The counts are unsigned, so a sum of zero means that neither node runs an action.
    EXPECT_EQ(container->getNumberOfRunningActions() + body->getNumberOfRunningActions(), 0u);
}

TEST(WaterDrawable, StillWaterIgnoresUpdates) {
    testing::EmptyPictureFolder pictures;
    RefPtr<WaterDrawable> water = makeWater(true);
    // Still water has no wave rows to scroll, so a step must manage without them and add nothing.
    water->update();
    EXPECT_EQ(water->toNode()->getChildrenCount(), 2u);
}

TEST(WaterDrawable, MovingWaterStacksWavesBodyAndFrontInDrawingOrder) {
    testing::PictureFolder pictures(
        {"graphics/sand/water.png", "graphics/sand/water-background.png", "graphics/sand/water-foreground.png"});
    RefPtr<WaterDrawable> water = makeWater(false);
    RefPtr<Node> content = Node::create();
    // Moves the pieces out of the container into a layer 10 cells high, where y is counted from
    // the bottom: the top at row 5 comes to 10 − 5 = 5. The checks from here on use these
    // coordinates.
    testing::adoptPieces(water->toNode(), 10, content.get());
    // Sorted by z, then by order of arrival: body, back waves, front waves, front.
    const auto& pieces = content->getChildren();
    ASSERT_EQ(pieces.size(), 4u);
    auto* backClip = dynamic_cast<ClipNode*>(pieces[1]);
    auto* frontClip = dynamic_cast<ClipNode*>(pieces[2]);
    ASSERT_TRUE(backClip && frontClip);
    EXPECT_EQ(backClip->getLocalZOrder(), -1);
    EXPECT_EQ(frontClip->getLocalZOrder(), 1);
    // Layer coordinates: the surface of water whose top is row 5 of a 10-high map is at y 5.
    EXPECT_EQ(backClip->getPosition(), Vec2(2, 5));
    expectSheet(pieces[0], 3, 2, {2, 5}, 255, -2);
    // Over moving water the front sheet starts 0.15 lower and is as much shorter, so its bottom
    // edge stays level with the body's: 4.85 − 1.85 = 3 and 5 − 2 = 3.
    expectSheet(pieces[3], 3, 2 - 0.15f, {2, 5 - 0.15f}, 64, 1);

    const engine::Rect backRegion = backClip->getClippingRegion();
    EXPECT_NEAR(backRegion.getMinX(), 0, 1e-5);
    EXPECT_NEAR(backRegion.getMaxX(), 3, 1e-5);
    EXPECT_NEAR(backRegion.getMinY(), 0, 1e-5);
    EXPECT_NEAR(backRegion.getMaxY(), 0.333f, 1e-5);
    // The front strip begins at −0.15, where its waves are placed, and is 0.27 high, which puts
    // its top at −0.15 + 0.27 = 0.12.
    const engine::Rect frontRegion = frontClip->getClippingRegion();
    EXPECT_NEAR(frontRegion.getMinX(), 0, 1e-5);
    EXPECT_NEAR(frontRegion.getMaxX(), 3, 1e-5);
    EXPECT_NEAR(frontRegion.getMinY(), -0.15f, 1e-5);
    EXPECT_NEAR(frontRegion.getMaxY(), 0.12f, 1e-5);

    PatternNode* back = water->getBackWaves();
    PatternNode* front = water->getFrontWaves();
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->getParent(), backClip);
    EXPECT_EQ(front->getParent(), frontClip);
    EXPECT_EQ(back->getPosition(), Vec2(0, 0));
    EXPECT_EQ(front->getPosition(), Vec2(0, -0.15f));
    // Both rows have the same element size, yet their waves are drawn higher than 0.265: the loop
    // below finds 0.333 at the back and 0.27 in front.
    EXPECT_EQ(back->getElementSize(), engine::Size(1, 0.265f));
    EXPECT_EQ(front->getElementSize(), engine::Size(1, 0.265f));
    EXPECT_NEAR(back->getContentSize().height, 0.333f, 1e-5);
    EXPECT_NEAR(front->getContentSize().height, 0.27f, 1e-5);
    struct Row {
        PatternNode* pattern;
        float height;
    };
    for (const Row& row : {Row{back, 0.333f}, Row{front, 0.27f}}) {
        const auto& elements = row.pattern->getInnerRow()->getChildren();
        ASSERT_FALSE(elements.empty());
        for (Node* element : elements) {
            EXPECT_TRUE(testing::hasPicture(element));
            EXPECT_EQ(element->getAnchorPoint(), Vec2(0, 0));
            EXPECT_NEAR(testing::shownSize(element).width, 1, 1e-5);
            EXPECT_NEAR(testing::shownSize(element).height, row.height, 1e-5);
        }
    }
}

TEST(WaterDrawable, BackAndFrontWavesUseTheirOwnPictures) {
    // Only the back waves' picture exists here, so a node that has a picture must have asked for
    // that one.
    testing::PictureFolder pictures({"graphics/sand/water-background.png"});
    RefPtr<WaterDrawable> water = makeWater(false);
    EXPECT_TRUE(testing::hasPicture(water->getBackWaves()->getInnerRow()->getChildren()[0]));
    EXPECT_FALSE(testing::hasPicture(water->getFrontWaves()->getInnerRow()->getChildren()[0]));
    // The first and last of the four children are the body and the front, with the two clips
    // between them.
    for (Node* sheet : {water->toNode()->getChildren()[0], water->toNode()->getChildren()[3]}) {
        EXPECT_FALSE(testing::hasPicture(sheet)) << "the body and the front are plain water";
    }
}

TEST(WaterDrawable, WaveStripsAreClippedToTheAreaWidthWhateverTheirElements) {
    testing::EmptyPictureFolder pictures;
    RefPtr<WaterDrawable> water = makeWater(false);
    // Width 3 with a repeat step of 1: more elements than fit, the clip trims them.
    EXPECT_GT(water->getBackWaves()->getInnerRow()->getChildrenCount(), 3u);
    for (PatternNode* waves : {water->getBackWaves(), water->getFrontWaves()}) {
        auto* clip = dynamic_cast<ClipNode*>(waves->getParent());
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->getClippingRegion().size.width, 3, 1e-5);
        EXPECT_EQ(clip->getAnchorPoint(), Vec2(0, 0));
    }
}

TEST(WaterDrawable, WavesBobForeverAndDriftOnEveryStep) {
    testing::EmptyPictureFolder pictures;
    RefPtr<WaterDrawable> water = makeWater(false);
    PatternNode* back = water->getBackWaves();
    PatternNode* front = water->getFrontWaves();
    EXPECT_EQ(back->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(front->getNumberOfRunningActions(), 1u);

    // Ten steps carry the back waves 10 × 0.002 = 0.02 and the front waves 10 × 0.005 = 0.05, so
    // the nearer row moves faster.
    for (int step = 0; step < 10; ++step) water->update();
    EXPECT_NEAR(back->getScrolling(), 0.02f, 1e-5);
    EXPECT_NEAR(front->getScrolling(), 0.05f, 1e-5);
    // The rows are re-placed at once, not on the next frame.
    EXPECT_NEAR(back->getInnerRow()->getPositionX(), 0.02f, 1e-5);
    EXPECT_NEAR(front->getInnerRow()->getPositionX(), 0.05f, 1e-5);

    // Half a bob: the back waves have sunk by 0.01 and the front waves by 0.03. The actions
    // run once the pieces are in a running tree.
    RefPtr<Node> content = Node::create();
    testing::adoptPieces(water->toNode(), 10, content.get());
    content->onEnter();
    auto& actions = engine::Director::getInstance().getActionManager();
    actions.update(0);  // the actions' first step starts their clocks
    // A hundred updates of 0.01 make one second, half of a bob that takes two. The actions move
    // only y, so the drift checked above doesn't disturb these numbers.
    for (int frame = 0; frame < 100; ++frame) actions.update(0.01f);
    EXPECT_NEAR(back->getPositionY(), -0.01f, 1e-4);
    EXPECT_NEAR(front->getPositionY(), -0.15f - 0.03f, 1e-4);
    // The second half brings both rows back to the heights they started from.
    for (int frame = 0; frame < 100; ++frame) actions.update(0.01f);
    EXPECT_NEAR(back->getPositionY(), 0, 1e-4);
    EXPECT_NEAR(front->getPositionY(), -0.15f, 1e-4);
    EXPECT_EQ(back->getNumberOfRunningActions(), 1u) << "the bobbing never ends";
    // Pairs with onEnter above, so that the content is no longer running when it is released.
    content->onExit();
}

TEST(WaterDrawable, AVeryWidePoolBuildsOnlyTheWavesOnTheScreen) {
    testing::EmptyPictureFolder pictures;
    RefPtr<WaterDrawable> water = WaterDrawable::create();
    water->setup(engine::Rect(0, 1, 10000, 1), false);
    PatternNode* back = water->getBackWaves();
    // setup() alone builds no elements: without this, a pool of 10,000 cells would cost 10,000
    // nodes in each row at once.
    EXPECT_EQ(back->getInnerRow()->getChildrenCount(), 0u) << "nothing is built before it is seen";
    // 40 pixels a cell: 24 cells of the 10,000 fill the screen's width.
    const engine::AffineTransform zoom = engine::AffineTransform::scale(40, 40);
    struct Case {
        float cameraX;
        float firstCell;
        float lastCell;
    } cases[] = {{0, -1, 24}, {5000, 4999, 5024}, {9990, 9989, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraX);
        // Zooms first and then shifts by pixels, so a cell x lands at 40 × (x − cameraX) and the
        // camera's cell is at the left edge of the screen.
        drawOnce(*water, engine::AffineTransform::translation(-40 * c.cameraX, 0) * zoom);
        for (PatternNode* waves : {back, water->getFrontWaves()}) {
            const auto& elements = waves->getInnerRow()->getChildren();
            ASSERT_FALSE(elements.empty());
            // The same water is drawn for each camera in turn, so elements kept from an earlier
            // place would break this limit or the spacing checked below.
            EXPECT_LE(elements.size(), 30u);
            // An element is 1 wide and stands on its left edge. For the camera at 5000 the first
            // must be at 5000 or before it and the last at 5023 or beyond, which together cover
            // the 24 cells in sight.
            EXPECT_LE(elements.front()->getPositionX(), c.firstCell + 1);
            EXPECT_GE(elements.back()->getPositionX(), c.lastCell - 1);
            for (std::size_t i = 1; i < elements.size(); ++i) {
                EXPECT_FLOAT_EQ(elements[i]->getPositionX(), elements[i - 1]->getPositionX() + 1) << "left to right, no gap";
            }
        }
    }
}

}  // namespace
}  // namespace Tavrino
