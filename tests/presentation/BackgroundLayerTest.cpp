/*
 * Checks a backdrop of sky, clouds, sun and foreground: which set of pictures it takes, where its
 * pieces lie, and how it scrolls, drifts and follows a resize. The layout tests make the layer on
 * its own, while the motion and resize tests run it in a scene on the shared Director and reset
 * that afterwards. The layer takes its size from the director's surface, so a test that needs
 * another size sets it before creating the layer. Expected places are largely given as shares of
 * the layer's own width and so do not depend on the size in force.
 */
#include "presentation/BackgroundLayer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "presentation/PatternNode.h"
#include "services/Settings.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"
#include "tests/services/support/SettingForRun.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

using engine::Director;
using engine::RefPtr;
using engine::Size;

/// Pretends the drawing surface has another size for the test's lifetime.
class SurfaceSize {
public:
    // The old size is read in the initialiser, before the body replaces it. The destructor puts it
    // back even when an ASSERT leaves the test early, so the object has to outlive the layer's
    // checks.
    explicit SurfaceSize(Size pixels) : previous_(Director::getInstance().getSurfaceSize()) {
        Director::getInstance().setSurfaceSize(pixels);
    }
    ~SurfaceSize() { Director::getInstance().setSurfaceSize(previous_); }

private:
    Size previous_;
};

TEST(BackgroundLayer, TakesTheLargerPicturesFromNineHundredPixelsUp) {
    struct Case {
        float height;
        const char* folder;
    };
    // 900 and 899 stand on either side of the switch, so a change from "at least" to "more than"
    // would show.
    const Case cases[] = {
        {1080, "graphics/sand/ui/4x/"},
        {900, "graphics/sand/ui/4x/"},
        {899, "graphics/sand/ui/2x/"},
        {540, "graphics/sand/ui/2x/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The width follows from the height at 16:9, for example 1920 for 1080, so only the height
        // decides between the cases.
        SurfaceSize surface(Size(c.height * 16 / 9, c.height));
        EXPECT_EQ(BackgroundLayer::imageFolder(), c.folder);
    }
}

TEST(BackgroundLayer, LaysSkyCloudsSunAndForegroundOverTheScreen) {
    RefPtr<BackgroundLayer> layer = BackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    const Size size = layer->getContentSize();
    ASSERT_GT(size.width, 0);
    const auto& children = layer->getChildren();
    // The checks below pick the pieces by their place in this list: sky 0, clouds 1, sun 2,
    // foreground 3.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[1], layer->getClouds());
    EXPECT_EQ(children[3], layer->getForeground());

    const Size sky = TTU::getRealSpriteSize(children[0]);
    EXPECT_FLOAT_EQ(sky.width, size.width);
    EXPECT_FLOAT_EQ(sky.height, size.height);
    EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(children[2]).width, size.width);
    // The extra half screen is what scrolling uses up: moved left by half a width at full scroll,
    // the foreground still reaches the right edge.
    EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(layer->getForeground()).width, 1.5f * size.width);
    for (const engine::Node* piece : {children[0], children[2], children[3]})
        EXPECT_EQ(piece->getAnchorPoint(), engine::Vec2(0, 0));

    const PatternNode* clouds = layer->getClouds();
    EXPECT_EQ(clouds->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(clouds->getPosition(), engine::Vec2(0, size.height)) << "hanging from the top edge";
    EXPECT_EQ(clouds->getElementSize(), Size(size.width, 1));
    EXPECT_EQ(clouds->getInnerRow()->getChildrenCount(), 3u);
    for (const engine::Node* cloud : clouds->getInnerRow()->getChildren())
        EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(cloud).width, size.width);
}

TEST(BackgroundLayer, RepeatsTheCloudsOnScreensWiderThanSixteenByNineInsteadOfStretchingThem) {
    struct Case {
        Size window;
        /// The width of one picture of clouds, in screen widths.
        float cloudWidth;
    };
    // On the wide windows a picture of clouds is as wide as a 16:9 screen of the same height: 1080
    // gives 1920, which is 0.75 of 2560. At 16:9 and on the upright window it fills the width
    // exactly.
    const Case cases[] = {
        {Size(960, 540), 1},
        {Size(1080, 1920), 1},
        {Size(2560, 1080), (1080 * 16.0f / 9) / 2560},
        {Size(3840, 1600), (1600 * 16.0f / 9) / 3840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.width << "x" << c.window.height);
        SurfaceSize surface(c.window);
        RefPtr<BackgroundLayer> layer = BackgroundLayer::create();
        const Size size = layer->getContentSize();
        const PatternNode* clouds = layer->getClouds();
        // The share is multiplied by the layer's own width because the layer need not measure in
        // window pixels.
        EXPECT_NEAR(clouds->getElementSize().width, c.cloudWidth * size.width, 0.5f);
        // With no clouds in the row the loop below would check nothing and pass.
        ASSERT_GT(clouds->getInnerRow()->getChildrenCount(), 0u);
        for (const engine::Node* cloud : clouds->getInnerRow()->getChildren())
            EXPECT_NEAR(TTU::getRealSpriteSize(cloud).width, clouds->getElementSize().width, 0.5f);
    }
}

TEST(BackgroundLayer, SlidesTheForegroundWithTheLevelList) {
    RefPtr<BackgroundLayer> layer = BackgroundLayer::create();
    const float width = layer->getContentSize().width;
    struct Case {
        float fraction;
        float x;
    };
    // The foreground moves by half a screen over the whole scroll, so a fraction of 0.5 gives a
    // quarter of the width, to the left.
    const Case cases[] = {{0, 0}, {0.5f, -0.25f * width}, {1, -0.5f * width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        layer->setScroll(c.fraction);
        EXPECT_NEAR(layer->getForeground()->getPositionX(), c.x, 1e-3);
    }
}

TEST(BackgroundLayer, DriftsAndBobsItsCloudsEveryFrame) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene.get());
    BackgroundLayer* layer = BackgroundLayer::create();
    scene->addChild(layer);
    PatternNode* clouds = layer->getClouds();
    EXPECT_TRUE(clouds->isScheduled(BackgroundLayer::CLOUDS_KEY));
    const float startY = clouds->getPositionY();
    for (int i = 0; i < 30; ++i) Director::getInstance().drawFrame(1 / 60.f);
    // The phase grows by one step a frame, whatever the frame's length, so thirty frames give
    // thirty steps.
    EXPECT_NEAR(clouds->getScrolling(), 30 * BackgroundLayer::CLOUDS_STEP, 1e-5);
    // The row follows the phase, at most one frame behind it.
    const float step = clouds->getElementSize().width * BackgroundLayer::CLOUDS_STEP;
    // The row's offset is the phase times the width of one picture. The tolerance is that one
    // frame of lag and a hundredth more for rounding.
    EXPECT_NEAR(clouds->getInnerRow()->getPositionX(), clouds->getElementSize().width * clouds->getScrolling(),
                step * 1.01f);
    EXPECT_GT(clouds->getInnerRow()->getPositionX(), 0);
    EXPECT_GT(clouds->getPositionY(), startY) << "half way up its bob";
    // Bounds the bob from above, in interface units, so that the clouds rise but stay close to the
    // top edge.
    EXPECT_LT(clouds->getPositionY(), startY + 3 * TTU::getInterfaceScale());
    // Ends the run while `scene` still holds its reference, and leaves no running scene to the
    // next test.
    Director::getInstance().reset();
}

TEST(BackgroundLayer, KeepsItsCloudsStillWhileThePlayerAsksForLessMotion) {
    // In force before the layer is made and until the last frame is drawn.
    test::SettingForRun motion(Settings::REDUCED_MOTION, Settings::ON);
    RefPtr<engine::Scene> scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene.get());
    BackgroundLayer* layer = BackgroundLayer::create();
    scene->addChild(layer);
    PatternNode* clouds = layer->getClouds();
    const engine::Vec2 start = clouds->getPosition();
    for (int i = 0; i < 30; ++i) Director::getInstance().drawFrame(1 / 60.f);
    // Compared exactly, because a phase that is never advanced gathers no rounding error.
    EXPECT_EQ(clouds->getScrolling(), 0) << "no drift";
    EXPECT_EQ(clouds->getPosition(), start) << "no bob";
    Director::getInstance().reset();
}

TEST(BackgroundLayer, LooksAfterAResizeAsIfMadeAtTheNewSizeAndKeepsItsScroll) {
    Director& director = Director::getInstance();
    // The backdrop in a running scene at `size`, scrolled along, perhaps resized then.
    auto layoutAt = [&](Size size, const Size* resizedTo) {
        // Lives for one call, so the resize further down is undone as well and each layout starts
        // from the same director.
        SurfaceSize surface(size);
        RefPtr<engine::Scene> scene = engine::Scene::create();
        director.runWithScene(scene.get());
        BackgroundLayer* layer = BackgroundLayer::create();
        scene->addChild(layer);
        // Scrolled before the resize, so a layout rebuilt without its scroll would put the
        // foreground elsewhere than in the fresh one.
        layer->setScroll(0.4f);
        if (resizedTo) director.setSurfaceSize(*resizedTo);
        // The picture's own size tells which resolution it was taken at.
        const Size picture = layer->getForeground()->getContentSize();
        // The places are taken down before the reset ends the scene they belong to.
        std::vector<testing::PlacedNode> nodes = testing::layoutOf(layer);
        director.reset();
        return std::make_pair(nodes, picture);
    };
    // The last pair also crosses from the smaller pictures to the larger ones.
    const testing::Resize resizes[] = {testing::RESIZES[0], testing::RESIZES[1], testing::RESIZES[2],
                                       {"16:9 small to 21:9 large", {960, 540}, {2520, 1080}}};
    for (const testing::Resize& resize : resizes) {
        SCOPED_TRACE(resize.name);
        const auto [resized, resizedPicture] = layoutAt(resize.from, &resize.to);
        const auto [fresh, freshPicture] = layoutAt(resize.to, nullptr);
        testing::expectSameLayout(resized, fresh);
        // Compared apart from the layout, since a small picture stretched to the new size could
        // fill the same place. In the last pair the height goes from 540 to 1080, past the switch
        // at 900.
        EXPECT_EQ(resizedPicture, freshPicture);
    }
}

}  // namespace
}  // namespace Tavrino
