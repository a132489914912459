#include "shell/ui/CreditsLayer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

class CreditsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loc::FixtureAssetRoot fixtures;
        texts.load("i18n/credits-roll", "en");
    }

    /// The roll's lines from the top, as text and distance below the roll's origin.
    static std::vector<std::pair<std::string, float>> lines(const CreditsLayer* credits) {
        std::vector<std::pair<std::string, float>> result;
        for (engine::Node* child : credits->getRoll()->getChildren()) {
            if (auto* line = dynamic_cast<engine::Text*>(child)) result.emplace_back(line->getString(), -line->getPositionY());
        }
        return result;
    }

    Loc::I18NBundle texts;
    test::RunningScene stage;
};

TEST_F(CreditsLayerTest, LaysOutOnlyTheSectionsAndLinesThatHaveText) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    const auto shown = lines(credits.get());
    ASSERT_EQ(shown.size(), 10u);
    const std::vector<std::pair<std::string, float>> expected = {
        // A heading, its lines 40 and 60 below, then 60 more to the next section.
        {"Made by", 100}, {"Someone", 140}, {"someone@example.org, who also answers letters sent by post to the desert", 160},
        // The composer's heading is empty: its name is not shown and takes no room.
        {"Testers", 220}, {"First", 260}, {"Second", 280},
        // An empty list leaves the heading alone.
        {"Levels", 340},
        {"Libraries", 420}, {"One\nTwo", 460},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(shown[i].first, expected[i].first);
        EXPECT_FLOAT_EQ(shown[i].second, expected[i].second);
    }
    const auto* block = static_cast<engine::Text*>(credits->getRoll()->getChildren()[9]);
    EXPECT_EQ(block->getAnchorPoint(), Vec2(0.5f, 1));
    const float blockHeight = block->getContentSize().height;
    EXPECT_GT(blockHeight, 0);
    EXPECT_EQ(shown[9].first, "The end");
    EXPECT_FLOAT_EQ(shown[9].second, 460 + blockHeight + 60);
    EXPECT_FLOAT_EQ(credits->getOffset(), 460 + blockHeight + 60 + 20 + 60);
}

TEST_F(CreditsLayerTest, RollsUpOnceOverTwentyFiveSecondsAndRemovesItself) {
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    stage.scene->addChild(credits.get());
    const float k = TTU::getInterfaceScale();
    const float end = (credits->getOffset() + credits->getContentSize().height / k + CreditsLayer::END_MARGIN) * k;
    EXPECT_FLOAT_EQ(credits->getRollEnd(), end);
    stage.frame();
    stage.frames(12.5f);
    EXPECT_NEAR(credits->getRoll()->getPositionY(), end / 2, end * 0.01f);
    // A tap neither ends the roll nor reaches what lies below.
    bool heardBelow = false;
    engine::Node* below = engine::Node::create();
    stage.scene->addChild(below, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heardBelow](engine::Touch*, engine::Event*) { return heardBelow = true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    stage.tapAt(Vec2(300, 300));
    EXPECT_FALSE(heardBelow);
    stage.frames(12.4f);
    EXPECT_EQ(credits->getParent(), stage.scene);
    stage.frames(0.2f);
    EXPECT_EQ(credits->getParent(), nullptr);
    EXPECT_FLOAT_EQ(credits->getRoll()->getPositionY(), end);
}

TEST(CreditsLayer, LogoAndLinesWiderThanANarrowScreenAreDrawnSmallerToFit) {
    test::RunningScene portrait(engine::Size(1080, 1920));
    Loc::I18NBundle texts;
    {
        Loc::FixtureAssetRoot fixtures;
        texts.load("i18n/credits-roll", "en");
    }
    engine::RefPtr<CreditsLayer> credits = CreditsLayer::createWithTexts(texts);
    const float room = credits->getContentSize().width / TTU::getInterfaceScale() * CreditsLayer::LINE_WIDTH_SHARE;
    for (engine::Node* child : credits->getRoll()->getChildren()) {
        EXPECT_LE(TTU::getRealSpriteSize(child).width, room + 0.01f) << "the logo or a line";
    }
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
    const float k = TTU::getInterfaceScale();
    for (const engine::Node* line : credits->getRoll()->getChildren()) EXPECT_FLOAT_EQ(line->getPositionX(), upright.width / k / 2);
    EXPECT_EQ(credits->getChildren().front()->getContentSize(), upright) << "black under all of it";
    stage.frames(1);
    EXPECT_GT(credits->getRoll()->getPositionY(), rolled) << "the roll goes on";
}

}  // namespace
}  // namespace Tavrino
