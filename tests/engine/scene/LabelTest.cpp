/*
 * Checks labels set in a real font, first by their measured size alone and then by the pixels they
 * leave on a software canvas. A label lays its text out when it is changed, so size and line count
 * can be read right after a setter, whereas glyphs reach the shared atlas only when a frame is
 * drawn. The atlas, the text scale, the verbose switch and the director are shared by the process.
 * Tests therefore compare atlas counters with values taken earlier and put back the settings they
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../../support/ReferenceImage.h"
#include "../support/PixelStage.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

const char* const FONT = "fonts/Neris-Black.otf";
const std::string PANGRAM = "The quick brown fox jumps over the lazy dog";

// Measuring needs the font only, not a renderer.

TEST(Label, GrowsWithItsTextOnOneLineOfConstantHeight) {
    // Even with no text the label has the height of one line and no width, which gives the loop
    // its starting values.
    Label* label = Label::createWithTTF("", FONT, 40);
    ASSERT_TRUE(label->hasFont());
    const float lineHeight = label->getContentSize().height;
    EXPECT_GE(lineHeight, 40) << "a line holds the whole font size";
    float previousWidth = label->getContentSize().width;
    EXPECT_EQ(previousWidth, 0);
    // Each text must come out wider than the one before. The last mixes Cyrillic, a colon and
    // digits, and still has to keep the same height, so the height cannot come from the ink of the
    // letters present.
    for (const char* text : {"1", "12", "123", "123 4", "Счёт: 12 345"}) {
        SCOPED_TRACE(text);
        label->setString(text);
        EXPECT_GT(label->getContentSize().width, previousWidth);
        EXPECT_EQ(label->getContentSize().height, lineHeight);
        EXPECT_EQ(label->getString(), text);
        previousWidth = label->getContentSize().width;
    }
}

TEST(Label, SizesAFractionalFontBetweenTheWholeSizesAroundIt) {
    float previous = 0;
    // Were sizes cut down to whole numbers, 36.75 would measure the same as 36 and the strict
    // comparison would fail.
    for (float size : {36.0f, 36.75f, 37.5f}) {
        SCOPED_TRACE(size);
        Label* label = Label::createWithTTF(PANGRAM, FONT, size);
        ASSERT_TRUE(label->hasFont());
        EXPECT_GT(label->getContentSize().width, previous);
        previous = label->getContentSize().width;
    }
}

TEST(Label, DrawsItsFontAtTheTextScaleOnceItFollowsIt) {
    Label* label = Label::createWithTTF(PANGRAM, FONT, 30);
    Label* picture = Label::createWithTTF(PANGRAM, FONT, 30);
    Label* wrapped = Label::createWithTTF(PANGRAM, FONT, 30);
    // Opts this one out; it is told of the new scale below like the others and must ignore it.
    picture->setFollowsTextScale(false);
    const Size usual = label->getContentSize();
    // Two lines at the usual size, three once half as large again.
    const float wrapWidth = usual.width * 0.6f;
    wrapped->setMaxLineWidth(wrapWidth);
    const Size wrappedUsual = wrapped->getContentSize();
    const std::size_t wrappedLines = wrapped->getLineCount();
    // A scale common to all labels. Setting it changes none that exist; they take it up in
    // followTextScale(), and new ones when they are made.
    Label::setTextScale(1.5f);
    EXPECT_EQ(label->getContentSize(), usual) << "a label already made waits to be told";
    for (Label* each : {label, picture, wrapped}) each->followTextScale();
    Label* made = Label::createWithTTF(PANGRAM, FONT, 30);
    // Refused, so 1.5 stays in force.
    Label::setTextScale(-1);
    EXPECT_FLOAT_EQ(Label::getTextScale(), 1.5f) << "no scale that is not positive";
    // Put back before the checks, so that no later test inherits it. The labels keep the size they
    // have already taken, because none is told again.
    Label::setTextScale(1);

    EXPECT_FLOAT_EQ(label->getFontSize(), 30) << "the size asked for stays";
    // The font is measured afresh at the larger size, and its rounded advances need not add up to
    // exactly one and a half times the old width.
    EXPECT_NEAR(label->getContentSize().width, usual.width * 1.5f, usual.width * 0.03f);
    EXPECT_NEAR(label->getContentSize().height, usual.height * 1.5f, usual.height * 0.1f);
    EXPECT_EQ(made->getContentSize(), label->getContentSize()) << "a label made later draws larger at once";
    EXPECT_EQ(picture->getContentSize(), usual) << "a picture's label keeps its size";
    EXPECT_LE(wrapped->getContentSize().width, wrapWidth) << "the wrap width stays";
    EXPECT_GT(wrapped->getLineCount(), wrappedLines) << "it wraps sooner";
    // More than the scale alone would give: two lines growing to three, each half as high again,
    // make 3 * 1.5 / 2 = 2.25 times the height.
    EXPECT_GT(wrapped->getContentSize().height, wrappedUsual.height * 1.5f);
}

TEST(Label, GrowsByItsOutlineOnEverySideUntilTheEffectIsOff) {
    Label* label = Label::createWithTTF("Таврино", FONT, 30);
    const Size plain = label->getContentSize();
    const float firstPen = label->getLayout().getGlyphs().front().pen.x;
    label->enableOutline(Color4B(149, 30, 2, 255), 3);
    // Three units on each of two opposite sides make 6 in width and in height.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    // The text moves in by one side's outline, which leaves room for it on the left.
    EXPECT_EQ(label->getLayout().getGlyphs().front().pen.x, firstPen + 3);
    label->enableShadow(Color4B(51, 51, 51, 255), Size(0, -2));
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6)) << "a shadow takes no room";
    // Called without naming an effect, it takes away the outline and the shadow together.
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), plain);
    EXPECT_FALSE(label->isShadowEnabled());
}

TEST(Label, AddsLetterSpacingBetweenNeighboursOnly) {
    Label* label = Label::createWithTTF("Таврино", FONT, 30);
    const float plain = label->getContentSize().width;
    label->setAdditionalKerning(2.5f);
    // Seven letters have six gaps, so the width grows by 6 * 2.5 = 15.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain + 6 * 2.5f);
}

TEST(Label, WrapsAtItsTextAreaOrItsMaximumLineWidth) {
    Label* label = Label::createWithTTF(PANGRAM, FONT, 30);
    const float oneLine = label->getContentSize().height;
    ASSERT_EQ(label->getLineCount(), 1u);

    // The width is fixed and the zero height follows the text, so the label is exactly 300 wide
    // however short its lines turn out.
    label->setDimensions(300, 0);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize().width, 300);
    EXPECT_EQ(label->getContentSize().height, oneLine * static_cast<float>(label->getLineCount()));
    for (const LabelLayout::Line& line : label->getLayout().getLines()) EXPECT_LE(line.width, 300);

    // The area is taken away first, so that from here on the maximum line width alone does the
    // wrapping.
    label->setDimensions(0, 0);
    label->setMaxLineWidth(300);
    float widest = 0;
    for (const LabelLayout::Line& line : label->getLayout().getLines()) widest = std::max(widest, line.width);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize().width, widest) << "without an area the label is as wide as its widest line";
    EXPECT_LE(widest, 300);
}

TEST(Label, MeasuresByTheFontSizeWhenTheFontCannotBeRead) {
    const struct {
        const char* name;
        const char* font;
    } cases[] = {{"missing file", "fonts/no-such-font.ttf"},
                 {"not a font", "graphics/gallery/tiles.plist"},
                 {"outside the assets", "../fonts/Neris-Black.otf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithTTF("abcd", c.font, 40);
        EXPECT_FALSE(label->hasFont());
        // Without a font each character counts as half the font size and each line as 1.2 times
        // it: 4 * 20 = 80 by 48.
        EXPECT_EQ(label->getContentSize(), Size(80, 48));
        label->setString("ab\ncd");
        label->enableOutline(Color4B(0, 0, 0, 255), 2);
        // Two characters and two lines, with an outline of 2 on every side: 40 + 4 = 44 by 96 + 4
        // = 100.
        EXPECT_EQ(label->getContentSize(), Size(44, 100));
        label->setDimensions(300, 50);
        // A fixed area decides the size alone; the outline is not added to it.
        EXPECT_EQ(label->getContentSize(), Size(300, 50));
    }
}

TEST(Label, NamesAMissingFontOnceUnderVerbose) {
    // Has to be on before the labels are made, as the message is written while they look for their
    // font.
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    // One size repeated and one new: the single line expected below shows that a missing font is
    // remembered by its path and not by path and size. No other test here uses this path, since a
    // font already named would stay silent.
    for (float size : {20.0f, 20.0f, 30.0f}) Label::createWithTTF("Play", "fonts/absent-for-the-log.ttf", size);
    std::string log = ::testing::internal::GetCapturedStderr();
    Log::setVerbose(false);
    EXPECT_EQ(log, "FONT: missing font fonts/absent-for-the-log.ttf\n");
}

TEST(Label, OpensItsFontOnceItsSizeGrowsIntoReach) {
    // A counter label is made at a tiny size and scaled up by a factor of 120 at once.
    Label* label = Label::createWithTTF("12", FONT, 0.17f);
    // Too small for the font to be opened, yet the label still has a height to lay out by.
    EXPECT_FALSE(label->hasFont());
    EXPECT_GT(label->getContentSize().height, 0);
    // This makes 20.4, and changing the size has to try the font again, not hold on to the earlier
    // failure.
    label->setFontSize(0.17f * 120);
    EXPECT_TRUE(label->hasFont());
    EXPECT_GE(label->getContentSize().height, 0.17f * 120);
}

// Drawing.

constexpr int WIDTH = 480;
// The stored reference picture is 480 x 270, so changing either side means making a new one.
constexpr int HEIGHT = 270;
using testing::BLACK;
using testing::BLUE;
using testing::GREEN;
using testing::RED;
using testing::WHITE;

/// A 480 x 270 canvas at one design unit per pixel, on black.
class LabelOnCanvas : public testing::PixelStage {
protected:
    LabelOnCanvas() : PixelStage(WIDTH, HEIGHT) {}

    // The label is already in the scene when it is returned, so whatever a test sets on it
    // afterwards shows in the next drawFrame().
    Label* addLabel(const std::string& text, float size, Vec2 position = Vec2(WIDTH / 2.0f, HEIGHT / 2.0f)) {
        Label* label = Label::createWithTTF(text, FONT, size);
        label->setPosition(position);
        scene_->addChild(label);
        return label;
    }

    // Counts exact matches only. Smoothed edge pixels are mixtures of two colours and match
    // neither, which is why the tests ask for more than some number of pixels and not for a
    // precise area.
    int countPixels(const std::function<bool(int x, int y)>& where, Color4B color) const {
        int count = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) count += where(x, y) && sceneColor(x, y) == color;
        }
        return count;
    }
    int countPixels(Color4B color) const {
        return countPixels([](int, int) { return true; }, color);
    }

    // Describes the frame drawn last, so it has to be read before the next drawFrame().
    const FrameStats& frameStats() { return canvas_.renderer().getFrameStats(); }
};

TEST_F(LabelOnCanvas, ReusesItsGlyphsWhileItsNumberChangesEveryFrame) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    // All ten digits in the first text, so that this one frame rasterises every glyph the later
    // numbers use.
    Label* score = addLabel("0123456789", 40);
    canvas_.drawFrame();
    // Taken after the first frame and kept as a baseline, because other tests may have added to
    // the same counters.
    const auto pagesCreated = atlas.getPagesCreated();
    const auto glyphsRasterised = atlas.getGlyphsRasterised();

    int framesInOneBatch = 0;
    for (int i = 0; i < 1000; ++i) {
        // Gives numbers of one to five digits: i = 1 makes 7919 and i = 13 makes 102947, cut to
        // 2947. The largest product, 999 * 7919, stays below eight million and fits an int.
        score->setString(std::to_string(i * 7919 % 100000));
        canvas_.drawFrame();
        // Adds one for each frame drawn in a single call, so one total covers all thousand frames.
        framesInOneBatch += frameStats().drawCalls == 1;
    }
    EXPECT_EQ(framesInOneBatch, 1000);
    EXPECT_EQ(atlas.getPagesCreated(), pagesCreated) << "no texture made for a new number";
    EXPECT_EQ(atlas.getGlyphsRasterised(), glyphsRasterised) << "every digit drawn once, in the first frame";
    EXPECT_EQ(atlas.getPageCount(), 1u);
}

TEST_F(LabelOnCanvas, DrawsShadowOutlineAndLettersInOneBatch) {
    Label* title = addLabel("Tavrino", 40);
    title->enableOutline(Color4B(149, 30, 2, 255), 3);
    title->enableShadow(Color4B(51, 51, 51, 255), Size(0, -3));
    canvas_.drawFrame();
    // Everything has to come from the same texture page in the same blend state, or the batch
    // would be split.
    EXPECT_EQ(frameStats().drawCalls, 1u);
    EXPECT_EQ(frameStats().triangles, 7u * 3 * 2) << "seven letters, three layers, two triangles each";
}

TEST_F(LabelOnCanvas, PaintsLettersOutlineAndShadowInTheirOwnColours) {
    Label* label = addLabel("HIH", 120);
    label->setTextColor(RED);
    label->enableOutline(BLUE, 5);
    label->enableShadow(GREEN, Size(8, -8));
    canvas_.drawFrame();
    EXPECT_GT(countPixels(RED), 1000);
    EXPECT_GT(countPixels(BLUE), 300);
    EXPECT_GT(countPixels(GREEN), 300);

    // The node's colour tints the letters only; its opacity reaches every layer.
    label->setTextColor(WHITE);
    // White letters times red give red, so the letters look as before although their colour now
    // comes from the node. Had the tint reached the outline, blue times red would be black and the
    // count of blue would drop.
    label->setColor(Color3B{255, 0, 0});
    canvas_.drawFrame();
    EXPECT_GT(countPixels(RED), 1000);
    EXPECT_EQ(countPixels(WHITE), 0);
    EXPECT_GT(countPixels(BLUE), 300);
    label->setOpacity(0);
    canvas_.drawFrame();
    // No pixel of any layer is left: all 129600 show the black ground.
    EXPECT_EQ(countPixels(BLACK), WIDTH * HEIGHT);

    label->setOpacity(255);
    label->disableEffect();
    canvas_.drawFrame();
    // The node's tint is still set, so the letters stay red with the effects gone.
    EXPECT_GT(countPixels(RED), 1000);
    EXPECT_EQ(countPixels(BLUE), 0);
    EXPECT_EQ(countPixels(GREEN), 0);
}

TEST_F(LabelOnCanvas, CutsItsTextAtTheAreaOnlyWhenClamping) {
    // Scene pixels x 100..199, y 100..139 make the area; the second line falls below it.
    auto outside = [](int x, int y) { return x < 100 || x >= 200 || y < 100 || y >= 140; };
    auto inside = [&](int x, int y) { return !outside(x, y); };
    // A line at this size is at least 40 high, so the first one fills the area and the second has
    // no room in it.
    Label* label = Label::createWithTTF("WW\nWW", FONT, 40, Size(100, 40));
    label->setTextColor(RED);
    // Puts the area's bottom left corner on the position, which makes the area match the pixel
    // ranges above.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 100);
    scene_->addChild(label);
    canvas_.drawFrame();
    // Measured without clamping first. This shows that there is something to cut and gives the
    // count that must remain.
    const int spilling = countPixels(outside, RED);
    const int kept = countPixels(inside, RED);
    EXPECT_GT(spilling, 500);
    EXPECT_GT(kept, 500);

    label->setOverflow(Label::Overflow::CLAMP);
    canvas_.drawFrame();
    EXPECT_EQ(countPixels(outside, RED), 0);
    // Equal to the pixel, so clamping may cut the text but not move it or lay it out anew.
    EXPECT_EQ(countPixels(inside, RED), kept) << "what lies inside is drawn as before";
}

TEST_F(LabelOnCanvas, DrawsNothingWithoutItsFont) {
    const auto pagesCreated = GlyphAtlas::getInstance().getPagesCreated();
    Label* label = Label::createWithTTF("Счёт: 12", "fonts/no-such-font.ttf", 40);
    label->enableOutline(BLUE, 2);
    label->enableShadow(GREEN, Size(2, -2));
    scene_->addChild(label);
    canvas_.drawFrame();
    // The label still measures itself without a font, but it has no glyphs to draw, and its
    // outline and shadow vanish with them.
    EXPECT_EQ(frameStats().drawCalls, 0u);
    EXPECT_EQ(GlyphAtlas::getInstance().getPagesCreated(), pagesCreated);
}

TEST_F(LabelOnCanvas, DrawsTheSameAfterTheGlyphPagesWereReleased) {
    addLabel("Счёт: 12 345", 40)->setTextColor(RED);
    canvas_.drawFrame();
    const int letters = countPixels(RED);
    ASSERT_GT(letters, 1000);

    // Takes the pages from under a label that has already been drawn. Nothing on the label is
    // changed afterwards, so the next frame has to notice by itself and rasterise the glyphs
    // again.
    GlyphAtlas::getInstance().releaseTextures();
    EXPECT_EQ(GlyphAtlas::getInstance().getPageCount(), 0u);
    canvas_.drawFrame();
    EXPECT_EQ(GlyphAtlas::getInstance().getPageCount(), 1u);
    // The same count as before, so the glyphs made anew match the first ones.
    EXPECT_EQ(countPixels(RED), letters);
}

// Needs two canvases in one test, so it sets up the director and the scene by hand, without the
// fixture.
TEST(LabelOnTwoCanvases, DrawsOnANewRendererWithGlyphsMadeForIt) {
    auto countRed = [](const testing::SoftwareCanvas& canvas) {
        int count = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) count += canvas.pixel(x, y) == RED;
        }
        return count;
    };
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    testing::SoftwareCanvas first(WIDTH, HEIGHT);
    // One design unit per pixel on both canvases, so that the counts of red can be compared.
    Director::getInstance().setDesignResolutionSize(WIDTH, HEIGHT);
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("Таврино", FONT, 60);
    label->setTextColor(RED);
    label->setPosition(WIDTH / 2.0f, HEIGHT / 2.0f);
    scene->addChild(label);
    Director::getInstance().runWithScene(scene);
    first.drawFrame();
    const int letters = countRed(first);
    EXPECT_GT(letters, 1000);

    // The first renderer's pages cannot be drawn with the second one.
    testing::SoftwareCanvas second(WIDTH, HEIGHT);
    // Read once the second canvas exists but before it draws, so the one page added can only come
    // from its frame.
    const auto pagesCreated = atlas.getPagesCreated();
    second.drawFrame();
    EXPECT_EQ(countRed(second), letters);
    EXPECT_EQ(atlas.getPagesCreated(), pagesCreated + 1);
    // The new page stands alone: the first renderer's page is no longer held.
    EXPECT_EQ(atlas.getPageCount(), 1u);
    // Both canvases are still alive here, so the scene and the glyph pages go before the renderers
    // they were drawn with.
    Director::getInstance().reset();
    atlas.releaseTextures();
}

/// The texts of the game's screens on a coloured ground: an outlined title with a shadow in
/// both scripts, a score, three alignments in one box, and a wrapped paragraph.
TEST_F(LabelOnCanvas, MatchesItsReferencePicture) {
    // At order -1 the ground lies behind the labels, which are added at the default order.
    scene_->addChild(ColorLayer::create(Color4B(52, 112, 160, 255), WIDTH, HEIGHT), -1);

    Label* title = addLabel("Tavrino — Таврино", 40, Vec2(WIDTH / 2.0f, 262));
    // Anchored by the middle of its top edge, so the title hangs down from y = 262, 8 below the
    // upper edge of the picture.
    title->setAnchorPoint(Vec2(0.5f, 1));
    title->setTextColor(Color4B(255, 230, 0, 255));
    title->enableOutline(Color4B(149, 30, 2, 255), 3);
    title->enableShadow(Color4B(30, 30, 30, 255), Size(0, -4));

    Label* score = addLabel("Счёт: 12 345", 26, Vec2(12, 196));
    score->setAnchorPoint(Vec2(0, 0.5f));
    score->setTextColor(Color4B(255, 223, 0, 255));
    score->enableShadow(Color4B(51, 51, 51, 255), Size(0, -2));

    Label* lives = addLabel("x6", 26, Vec2(WIDTH - 12.0f, 196));
    // Anchored by its right edge, 12 from the side, mirroring the score on the left.
    lives->setAnchorPoint(Vec2(1, 0.5f));
    lives->setTextColor(Color4B(0, 255, 0, 255));
    lives->setAdditionalKerning(3);

    // One box, three labels filling it, each aligned its own way.
    const Size box(220, 96);
    auto* frame = ColorLayer::create(Color4B(24, 60, 92, 255), box.width, box.height);
    // The box covers x 12..232 and y 40..136. It is added after the ground, whose order it shares,
    // and lies on top of it.
    frame->setPosition(12, 40);
    scene_->addChild(frame, -1);
    const struct {
        const char* text;
        TextHAlignment h;
        TextVAlignment v;
    } aligned[] = {{"Left", TextHAlignment::LEFT, TextVAlignment::TOP},
                   {"Центр", TextHAlignment::CENTER, TextVAlignment::CENTER},
                   {"Right", TextHAlignment::RIGHT, TextVAlignment::BOTTOM}};
    // The three labels have the same area and position, so their alignment alone keeps them apart.
    for (const auto& a : aligned) {
        Label* label = Label::createWithTTF(a.text, FONT, 20, box, a.h, a.v);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(12, 40);
        scene_->addChild(label);
    }

    // An area 212 wide with no set height: the text wraps and the label grows as high as it needs.
    Label* paragraph =
        Label::createWithTTF("Pass every ring to open the exit. Пузыри дают жизни, а шипы и пауки отнимают их.", FONT,
                             15, Size(212, 0), TextHAlignment::CENTER);
    paragraph->setLineSpacing(2);
    paragraph->enableOutline(Color4B(20, 20, 40, 255), 1);
    paragraph->setAnchorPoint(Vec2(0, 0.5f));
    // The label runs from 256 to 468, leaving the same margin of 12 on the right, and its middle
    // at 88 is level with the middle of the box, 40 + 96 / 2.
    paragraph->setPosition(256, 88);
    scene_->addChild(paragraph);

    canvas_.drawFrame();
    std::string actual = Tavrino::testing::temporaryImagePath("label-texts.png");
    // Stops here if the picture could not be saved, as there would be nothing to compare.
    ASSERT_TRUE(canvas_.savePng(actual));
    Tavrino::testing::expectMatchesReference(actual, "label-texts-480x270.png");
}

}  // namespace
}  // namespace engine
