/*
 * Checks the credits roll: what it shows, whether it can be read, and how it moves. The texts are
 * loaded from test fixtures into a bundle, and createWithTexts lays them out as children of one
 * roll node, the logo first and the lines below it at negative y. The roll is scaled by the
 * interface scale k, so lengths inside it are in units of 1/k of the layer's, and the tests divide
 * or multiply by k when they cross over. Moving the roll node upwards moves all the lines at once;
 * at the end the layer takes itself out of the scene.
 */
#include "shell/ui/CreditsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "services/I18NBundle.h"
#include "shell/ui/TTUSizing.h"
#include "tests/services/FixtureAssetRoot.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using engine::Vec2;

// The running scene is a member, so it is already there when SetUp loads the texts and when a test
// creates its layer. The fixture root is local to SetUp and is gone once the bundle is filled.
class CreditsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loc::FixtureAssetRoot fixtures;
        texts.load("i18n/credits-roll", "en");
    }

    /// A piece of text on the roll: what it says, how it is drawn and where it lies, from its
    /// top to its bottom as distances below the roll's origin.
    struct Piece {
        std::string text;
        float fontSize;
        engine::Color4B color;
        float top;
        float bottom;
    };
    // Reads the text lines back from the roll in child order and skips children that are no text,
    // such as the logo. The position is taken as the top edge: a text at y = -100 that is 60 high
    // at scale 0.5 runs from 100 to 130. Font size and height are both multiplied by the node
    // scale, so the results don't depend on how finely the font is drawn.
    static std::vector<Piece> pieces(const CreditsLayer* credits) {
        std::vector<Piece> result;
        for (engine::Node* child : credits->getRoll()->getChildren()) {
            auto* text = dynamic_cast<engine::Text*>(child);
            if (!text) continue;
            const float top = -text->getPositionY();
            result.push_back({text->getString(), text->getFontSize() * text->getScale(), text->getTextColor(), top,
                              top + text->getContentSize().height * text->getScale()});
        }
        return result;
    }

    Loc::I18NBundle texts;
    test::RunningScene stage;
};

TEST_F(CreditsLayerTest, SetsOnlyTheSectionsAndLinesThatHaveTextOneBelowTheOther) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    const std::vector<Piece> shown = pieces(credits.get());
    using C = CreditsLayer;
    struct Expected {
        const char* text;
        C::Style style;
        float gapAbove;  ///< from the bottom of the piece before
    };
    const Expected expected[] = {
        {"Made by", C::HEADING, 0},
        {"Someone", C::NAME, C::HEADING_GAP},
        {"someone@example.org, who also answers letters sent by post to the desert", C::NAME, C::LINE_GAP},
        // An empty list leaves the heading alone.
        {"Levels", C::HEADING, C::SECTION_GAP},
        // The composer's heading is empty: its name is not shown and takes no room.
        {"Testers", C::HEADING, C::SECTION_GAP},
        {"First", C::NAME, C::HEADING_GAP},
        {"Second", C::NAME, C::LINE_GAP},
        {"Libraries", C::HEADING, C::SECTION_GAP},
        {"One\nTwo", C::DATA, C::HEADING_GAP},
        {"The end", C::CLOSING, C::SECTION_GAP},
    };
    ASSERT_EQ(shown.size(), std::size(expected));
    // Carries the bottom of the last piece down the list. The height of a line depends on the
    // font, so each top is checked against the measured bottom above it plus the expected gap,
    // never against a fixed number.
    float bottom = C::FIRST_OFFSET;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_FLOAT_EQ(shown[i].fontSize, expected[i].style.fontSize);
        EXPECT_EQ(shown[i].color, expected[i].style.color);
        EXPECT_FLOAT_EQ(shown[i].top, bottom + expected[i].gapAbove);
        EXPECT_GT(shown[i].bottom, shown[i].top);
        bottom = shown[i].bottom;
    }
    // The layer's offset has to end at the last bottom, since the length of the whole roll is
    // worked out from it.
    EXPECT_FLOAT_EQ(credits->getOffset(), bottom);
}

// Uses the contrast ratio of the web accessibility guidelines, (lighter + 0.05) / (darker + 0.05),
// where 4.5 is the bound for normal text. White on black would give 1.05 / 0.05 = 21. Each style
// is held against both ends of the sky, as a line passes over the whole height.
TEST(CreditsLayer, EveryTextColourStandsOutFromTheSkyByMoreThanFourAndAHalfToOne) {
    auto luminance = [](const engine::Color4B& c) {
        // Undoes the sRGB curve, because luminance is a weighted sum of linear light: 0 stays 0
        // and 255 becomes 1. The three weights add up to 1, so white has luminance 1.
        auto channel = [](std::uint8_t value) {
            const double v = value / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    for (const CreditsLayer::Style& style :
         {CreditsLayer::TITLE, CreditsLayer::HEADING, CreditsLayer::NAME, CreditsLayer::DATA, CreditsLayer::CLOSING}) {
        for (const engine::Color4B& sky : {CreditsLayer::SKY_TOP, CreditsLayer::SKY_BOTTOM}) {
            const double text = luminance(style.color), behind = luminance(sky);
            EXPECT_GE((std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05), 4.5);
        }
    }
}

TEST_F(CreditsLayerTest, RollsUpOnceOverTwentyFiveSecondsAndRemovesItself) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    stage.scene->addChild(credits.get());
    const float k = TTU::getInterfaceScale();
    // The layer's height is in screen units and is divided by k to join the offset and margin in
    // roll units; the sum is then multiplied back, as the roll's position is set in its parent's
    // units.
    const float end = (credits->getOffset() + credits->getContentSize().height / k + CreditsLayer::END_MARGIN) * k;
    EXPECT_FLOAT_EQ(credits->getRollEnd(), end);
    stage.frame();
    stage.frames(12.5f);
    // Half of the 25 seconds must bring half of the way. The slack of one percent equals a quarter
    // of a second of rolling.
    EXPECT_NEAR(credits->getRoll()->getPositionY(), end / 2, end * 0.01f);
    // A tap neither ends the roll nor reaches what lies below.
    bool heardBelow = false;
    engine::Node* below = engine::Node::create();
    // Order -1 puts this node under the credits, so its listener is asked after theirs and hears
    // the tap only if the credits let it through.
    stage.scene->addChild(below, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heardBelow](engine::Touch*, engine::Event*) { return heardBelow = true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    stage.tapAt(Vec2(300, 300));
    EXPECT_FALSE(heardBelow);
    // Together with the first 12.5 this makes 24.9 seconds, just short of the end; the next 0.2 go
    // past it.
    stage.frames(12.4f);
    EXPECT_EQ(credits->getParent(), stage.scene);
    stage.frames(0.2f);
    EXPECT_EQ(credits->getParent(), nullptr);
    EXPECT_FLOAT_EQ(credits->getRoll()->getPositionY(), end);
}

// Stands outside the fixture because it needs a portrait screen from the start, and the fixture
// would bring a scene of its own.
TEST(CreditsLayer, OnANarrowScreenLongLinesBreakAtTheirOwnSizeInsteadOfShrinking) {
    test::RunningScene portrait(engine::Size(1080, 1920));
    Loc::I18NBundle texts;
    {
        Loc::FixtureAssetRoot fixtures;
        texts.load("i18n/credits-roll", "en");
    }
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    const float column = credits->getColumnWidth();
    EXPECT_LT(column, CreditsLayer::MAX_LINE_WIDTH) << "the portrait screen is narrower than the widest column";
    bool broke = false;
    for (engine::Node* child : credits->getRoll()->getChildren()) {
        EXPECT_LE(TTU::getRealSpriteSize(child).width, column + 0.01f) << "the logo or a line";
        auto* text = dynamic_cast<engine::Text*>(child);
        if (!text) continue;
        // The node scale may only undo the finer drawing of the font. A smaller value would mean
        // that the line was shrunk to fit the column.
        EXPECT_FLOAT_EQ(text->getScale(), 1 / TTU::getFontScale()) << text->getString();
        if (text->getString().rfind("someone@", 0) == 0) {
            // A single line is taken to be lower than twice its font size, so a greater height
            // shows that the text wrapped.
            broke = text->getContentSize().height * text->getScale() > CreditsLayer::NAME.fontSize * 2;
        }
    }
    EXPECT_TRUE(broke) << "the long contacts line runs on over more lines";
}

TEST_F(CreditsLayerTest, ShowsTheLogoCentredAtTheBottomEdgeFirst) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    auto* logo = dynamic_cast<engine::Sprite*>(credits->getRoll()->getChildren().front());
    ASSERT_NE(logo, nullptr);
    const float k = TTU::getInterfaceScale();
    EXPECT_EQ(logo->getPosition(), Vec2(credits->getContentSize().width / k / 2, 0));
    EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(logo).height, CreditsLayer::LOGO_HEIGHT);
    EXPECT_FLOAT_EQ(credits->getRoll()->getScale(), k);
}

TEST_F(CreditsLayerTest, KeepsRollingInTheMiddleOfAResizedScreen) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    stage.scene->addChild(credits.get());
    stage.frames(1);
    const float rolled = credits->getRoll()->getPositionY();
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size upright = engine::Director::getInstance().getVisibleSize();
    // Read again after the resize, since the scale may differ on the new screen and the lines are
    // centred in roll units.
    const float k = TTU::getInterfaceScale();
    for (const engine::Node* line : credits->getRoll()->getChildren()) EXPECT_FLOAT_EQ(line->getPositionX(), upright.width / k / 2);
    EXPECT_EQ(credits->getChildren().front()->getContentSize(), upright) << "black under all of it";
    stage.frames(1);
    EXPECT_GT(credits->getRoll()->getPositionY(), rolled) << "the roll goes on";
}

}  // namespace
}  // namespace Tavrino
