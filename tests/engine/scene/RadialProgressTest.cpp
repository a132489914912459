/*
 * Checks which part of a picture a radial progress reveals, by drawing it and sampling pixels
 * around its centre. The fixture rebuilds the scene for each case and turns clock angles into
 * scene points. From there the tests go from whole quadrants to the exact cut angle, then to
 * frames taken from a sheet, the limits of the percentage, and a saved picture of six balls.
 * Angles run clockwise from 12 o'clock throughout, also where the progress itself runs in reverse.
 */
#include "engine/scene/RadialProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../../support/ReferenceImage.h"
#include "../support/PixelStage.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

using namespace engine::testing;

/// A 100 x 100 progress centred on the scene point (100, 100).
class RadialProgressTest : public PixelStage {
protected:
    RadialProgress* show(SpriteFrame* frame, float percentage, bool reverse, Size size = {100, 100}) {
        // Without this the progress of the previous case would still be drawn and could colour
        // pixels the new one leaves empty.
        scene_->removeAllChildren();
        RadialProgress* progress = RadialProgress::create(Sprite::createWithSpriteFrame(frame));
        progress->setContentSize(size);
        progress->setPosition(100, 100);
        progress->setReverseDirection(reverse);
        progress->setPercentage(percentage);
        scene_->addChild(progress);
        // Draws at once, so that callers can sample pixels straight after the call.
        canvas_.drawFrame();
        return progress;
    }

    /// The colour at `radius` from the centre, `degrees` clockwise from 12 o'clock.
    Color4B atClock(float degrees, float radius) const {
        float radians = degrees * std::numbers::pi_v<float> / 180;
        // Sine goes with x and cosine with y because the angle starts at the top and y points up.
        // 45 degrees at radius 35 is 24.7 along both axes, which gives pixel (124, 124).
        return sceneColor(static_cast<int>(std::floor(100 + radius * std::sin(radians))),
                          static_cast<int>(std::floor(100 + radius * std::cos(radians))));
    }
};

TEST_F(RadialProgressTest, RevealsClockwiseFromTwelveOrCounterClockwiseInReverse) {
    // Held for the whole loop, because each show() drops the previous progress and with it that
    // progress's hold on the frame.
    RefPtr<SpriteFrame> red = SpriteFrame::create(paintTexture(8, 8, [](int, int) { return RED; }));
    // Which quadrants show: top-right, bottom-right, bottom-left, top-left.
    struct Case {
        float percentage;
        bool reverse;
        bool shown[4];
    };
    const Case cases[] = {
        {0, false, {false, false, false, false}},    {25, false, {true, false, false, false}},
        {50, false, {true, true, false, false}},     {75, false, {true, true, true, false}},
        {100, false, {true, true, true, true}},      {0, true, {false, false, false, false}},
        {25, true, {false, false, false, true}},     {50, true, {false, false, true, true}},
        {75, true, {false, true, true, true}},       {100, true, {true, true, true, true}},
    };
    // These directions are 45 degrees away from each cut the cases make, so rounding at an edge
    // can't change a result.
    const float quadrantCentres[4] = {45, 135, 225, 315};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percentage << (c.reverse ? "% in reverse" : "%"));
        show(red.get(), c.percentage, c.reverse);
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(::testing::Message() << "quadrant at " << quadrantCentres[q] << " degrees");
            EXPECT_EQ(atClock(quadrantCentres[q], 35), c.shown[q] ? RED : BLACK);
        }
        // An empty progress must submit nothing at all, and a partly shown one still takes a
        // single draw call.
        EXPECT_EQ(canvas_.renderer().getFrameStats().drawCalls, c.percentage > 0 ? 1u : 0u);
    }
}

TEST_F(RadialProgressTest, StopsAtTheAngleOfItsPercentageWhateverTheShape) {
    RefPtr<SpriteFrame> red = SpriteFrame::create(paintTexture(8, 8, [](int, int) { return RED; }));
    struct Case {
        const char* name;
        Size size;
        float percentage;
        bool reverse;
        float shownAt, hiddenAt;  ///< degrees clockwise from 12 o'clock
    };
    // A percentage is 3.6 degrees a point: 12.5 cuts at 45, a third at 120, or 240 in reverse, and
    // 97 at 349.2. Each case samples on both sides of its cut. In reverse the shown side has the
    // larger angle, hence 245 before 235.
    const Case cases[] = {
        {"an eighth of a square", {100, 100}, 12.5f, false, 40, 50},
        {"a quarter of a wide picture ends at 3 o'clock", {160, 60}, 25, false, 85, 95},
        {"a third", {100, 100}, 100.0f / 3, false, 115, 125},
        {"a third in reverse", {100, 100}, 100.0f / 3, true, 245, 235},
        {"just short of full", {100, 100}, 97, false, 345, 355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(red.get(), c.percentage, c.reverse, c.size);
        // Radius 25 stays inside the wide picture, whose half height is 30. At that radius 5
        // degrees are about 2 pixels, enough to clear the edge.
        EXPECT_EQ(atClock(c.shownAt, 25), RED);
        EXPECT_EQ(atClock(c.hiddenAt, 25), BLACK);
    }
}

TEST_F(RadialProgressTest, TakesItsPictureFromAFrameOfASheetTrimmedOrNot) {
    // A 40 x 40 picture in quarters (top-left red, top-right green, bottom-right blue,
    // bottom-left yellow) at (20, 10) of a grey sheet.
    Texture* sheet = paintTexture(80, 60, [](int x, int y) {
        // Grey surrounds the frame on the sheet, so a texture coordinate that strays outside it
        // shows as a colour the picture doesn't have. Rows count downwards here, so a small y is
        // the top.
        if (x < 20 || x >= 60 || y < 10 || y >= 50) return Color4B(128, 128, 128, 255);
        bool right = x >= 40, bottom = y >= 30;
        return bottom ? (right ? BLUE : YELLOW) : (right ? GREEN : RED);
    });
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFrame(SpriteFrame::create(sheet, SDL_Rect{20, 10, 40, 40}, Size(40, 40), Vec2()), "quarters.png");
    // Its right half alone, trimmed from the same 40 x 40 picture.
    cache.addSpriteFrame(SpriteFrame::create(sheet, SDL_Rect{40, 10, 20, 40}, Size(40, 40), Vec2(20, 0)), "right.png");
    struct Case {
        const char* frame;
        float percentage;
        Color4B expected[4];  ///< top-right, bottom-right, bottom-left, top-left
    };
    // The trimmed frame keeps its place in the full picture, so its left half stays black even at
    // 100. At 45 the cut is at 162 degrees, already past the sample at 135.
    const Case cases[] = {
        {"quarters.png", 100, {GREEN, BLUE, YELLOW, RED}},
        {"quarters.png", 50, {GREEN, BLUE, BLACK, BLACK}},
        {"right.png", 100, {GREEN, BLUE, BLACK, BLACK}},
        {"right.png", 45, {GREEN, BLUE, BLACK, BLACK}},
    };
    const float quadrantCentres[4] = {45, 135, 225, 315};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame << " at " << c.percentage << "%");
        scene_->removeAllChildren();
        RadialProgress* progress = RadialProgress::createWithSpriteFrameName(c.frame);
        ASSERT_NE(progress, nullptr);
        // Holds for the trimmed frame too, although its own rectangle is only 20 wide.
        EXPECT_EQ(progress->getContentSize(), Size(40, 40)) << "the untrimmed picture's size";
        progress->setContentSize(Size(100, 100));
        progress->setPosition(100, 100);
        progress->setPercentage(c.percentage);
        scene_->addChild(progress);
        canvas_.drawFrame();
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(::testing::Message() << "quadrant at " << quadrantCentres[q] << " degrees");
            EXPECT_EQ(atClock(quadrantCentres[q], 35), c.expected[q]);
        }
        // No grey from around the frame at the picture's borders.
        for (Vec2 edge : {Vec2(51, 52), Vec2(148, 52), Vec2(148, 148), Vec2(100, 149), Vec2(100, 50)}) {
            // The points lie on the outermost pixels of the picture, which spans 50 to 149.
            // Depending on the case they are coloured or black, so grey alone is ruled out.
            EXPECT_NE(sceneColor(static_cast<int>(edge.x), static_cast<int>(edge.y)), Color4B(128, 128, 128, 255));
        }
    }
}

TEST_F(RadialProgressTest, KeepsItsPercentageBetweenNoneAndFull) {
    // An empty sprite will do, since nothing is drawn and only the stored number is read.
    RadialProgress* progress = RadialProgress::create(Sprite::create());
    EXPECT_EQ(progress->getPercentage(), 0);
    progress->setPercentage(140);
    EXPECT_EQ(progress->getPercentage(), 100);
    progress->setPercentage(-3);
    EXPECT_EQ(progress->getPercentage(), 0);
}

class RadialProgressScreenshotTest : public PixelStage {
protected:
    // Three columns and two rows of 120 x 120 cells, each leaving a margin of 10 around a picture
    // of 100.
    RadialProgressScreenshotTest() : PixelStage(360, 240) {}
};

TEST_F(RadialProgressScreenshotTest, MatchesItsReferenceAtAQuarterAHalfAndThreeQuarters) {
    // The gallery's ball; forward on the top row, in reverse below.
    const float percentages[] = {25, 50, 75};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            RadialProgress* progress = RadialProgress::create("graphics/gallery/ball.png");
            // Stops if the picture wasn't found, before a placeholder could be compared with the
            // reference.
            ASSERT_FALSE(progress->getSprite()->isMissing());
            progress->setContentSize(Size(100, 100));
            // The centres are 60, 180 and 300 across. As y points up, row 0 at 180 is the upper
            // one.
            progress->setPosition(60.0f + 120 * i, row == 0 ? 180 : 60);
            progress->setPercentage(percentages[i]);
            progress->setReverseDirection(row == 1);
            scene_->addChild(progress);
        }
    }
    canvas_.drawFrame();
    const std::string actual = Tavrino::testing::temporaryImagePath("radial-quarters.png");
    ASSERT_TRUE(canvas_.savePng(actual));
    Tavrino::testing::expectMatchesReference(actual, "radial-quarters.png");
}

}  // namespace
}  // namespace engine
