/*
 * Checks a loading bar first as a number, then as pixels. The pixel tests put a bar at the left
 * edge of the scene, draw one frame and compare single scene columns with the colour of the
 * picture column expected there. That tells a bar that is cut off from one that is squeezed, which
 * its size alone could not show.
 */
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <limits>

#include "../support/PixelStage.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

using namespace engine::testing;

TEST(LoadingBar, ClampsItsPercentTo0To100) {
    struct Case {
        float percent;
        float expected;
    };
    // NaN needs its own case because it compares false with both limits, so a clamp made of
    // comparisons can let it through. It follows a case that leaves 100, so the expected 0 cannot
    // be a leftover.
    const Case cases[] = {{-5, 0},    {0, 0},     {42.5f, 42.5f},
                          {100, 100}, {250, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    LoadingBar* bar = LoadingBar::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getPercent(), c.expected);
    }
}

/// A bar picture 100 pixels wide whose every column has its own colour, so a probe can
/// tell which column of the picture it sees.
class LoadingBarPixelTest : public PixelStage {
protected:
    static constexpr int PICTURE_WIDTH = 100;
    static constexpr int PICTURE_HEIGHT = 10;

    // Red rises and blue falls by 2 per column, so column 99 gives 198 and 57: both stay within a
    // byte and no two columns match.
    static Color4B columnColor(int column) {
        return Color4B(static_cast<std::uint8_t>(column * 2), 100, static_cast<std::uint8_t>(255 - column * 2), 255);
    }

    LoadingBar* addBar(float percent) {
        Texture* texture = paintTexture(PICTURE_WIDTH, PICTURE_HEIGHT, [](int x, int) { return columnColor(x); });
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(texture), "bar.png");
        LoadingBar* bar = LoadingBar::create("bar.png", TextureResType::PLIST, percent);
        bar->setAnchorPoint(Vec2());
        // The bar covers y 50 to 60, so the probes at y = 55 run through its middle.
        bar->setPosition(Vec2(0, 50));
        scene_->addChild(bar);
        return bar;
    }
};

TEST_F(LoadingBarPixelTest, PlainBarShowsItsShareOfThePictureUnsqueezed) {
    struct Case {
        const char* name;
        float percent;
        LoadingBar::Direction direction;
        float width;
        int firstShown;  ///< the first and last scene columns drawn
        int lastShown;
    };
    const Case cases[] = {
        {"30 % from the left", 30, LoadingBar::Direction::LEFT, 100, 0, 29},
        {"30 % from the right", 30, LoadingBar::Direction::RIGHT, 100, 70, 99},
        {"half of a bar stretched twice as wide", 50, LoadingBar::Direction::LEFT, 200, 0, 99},
        {"full", 100, LoadingBar::Direction::LEFT, 100, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingBar* bar = addBar(c.percent);
        bar->setDirection(c.direction);
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize(Size(c.width, PICTURE_HEIGHT));
        canvas_.drawFrame();
        // Turns a scene column into a picture column: at width 200 the factor is 0.5, so scene
        // column 99 shows picture column 49, the last one of the half.
        float columnsPerUnit = PICTURE_WIDTH / c.width;
        for (int x : {c.firstShown, (c.firstShown + c.lastShown) / 2, c.lastShown}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(sceneColor(x, 55), columnColor(static_cast<int>(x * columnsPerUnit)))
                << "each column shows what it shows in the full bar";
        }
        // A bar filled from the left starts at column 0 and has no column before it to probe.
        if (c.firstShown > 0) {
            EXPECT_EQ(sceneColor(c.firstShown - 1, 55), BLACK);
        }
        EXPECT_EQ(sceneColor(c.lastShown + 1, 55), BLACK);
        // The next case adds its own bar at the same place, and this one must not show through
        // beside it.
        bar->removeFromParent();
    }
}

TEST_F(LoadingBarPixelTest, EmptyBarDrawsNothing) {
    addBar(0);
    canvas_.drawFrame();
    for (int x : {0, 50, 99}) EXPECT_EQ(sceneColor(x, 55), BLACK);
}

TEST_F(LoadingBarPixelTest, NinePatchBarStretchesOverTheShownPartWithItsEndsWhole) {
    LoadingBar* bar = addBar(50);
    bar->setScale9Enabled(true);
    // Leaves 10 columns at each end unstretched. Half of 200 units is 100, as wide as the picture,
    // so column 95 shows picture column 95; a plain bar would show column 47 there.
    bar->setCapInsets(Rect(10, 2, 80, 6));
    bar->setContentSize(Size(200, PICTURE_HEIGHT));
    EXPECT_EQ(bar->getContentSize(), Size(200, PICTURE_HEIGHT));
    canvas_.drawFrame();
    EXPECT_EQ(sceneColor(0, 55), columnColor(0));
    EXPECT_EQ(sceneColor(95, 55), columnColor(95)) << "the right end of the picture closes the shown part";
    EXPECT_EQ(sceneColor(99, 55), columnColor(99));
    EXPECT_EQ(sceneColor(101, 55), BLACK);
}

}  // namespace
}  // namespace engine
