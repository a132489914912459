#include "host/VideoCard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "shell/ui/CommonButton.h"

namespace Tavrino {
namespace {

/// A running scene with one card in it, driven frame by frame.
class VideoCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().setSurfaceSize(engine::Size(1920, 1080));
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        card = VideoCard::create([this](bool watched) { outcomes.push_back(watched); }, 0);
        ASSERT_NE(card, nullptr);
        scene->addChild(card, VideoCard::Z_ORDER);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) engine::Director::getInstance().drawFrame(1 / 60.0f);
    }
    void tapCloseButton() {
        const engine::Size size = card->getCloseButton()->getContentSize();
        const engine::Vec2 at = card->getCloseButton()->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchTouch(engine::TouchPhase::BEGAN, 1, at);
        dispatcher.dispatchTouch(engine::TouchPhase::ENDED, 1, at);
    }

    engine::Scene* scene = nullptr;
    VideoCard* card = nullptr;
    std::vector<bool> outcomes;
};

TEST_F(VideoCardTest, CountsDownAndTellsWatchedOnceAtTheEnd) {
    EXPECT_FALSE(card->getTip()->getString().empty()) << "a play tip in the player's language";
    frames(VideoCard::DURATION - 0.5f);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_NEAR(card->getSecondsLeft(), 0.5f, 0.05f);
    frames(1);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(scene->getChildren().size(), 0u) << "the card took itself away";
    frames(1);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(VideoCardTest, ClosedEarlyTellsNotWatchedAndNeverWatchedLater) {
    frames(1);
    tapCloseButton();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(scene->getChildren().size(), 0u);
    frames(VideoCard::DURATION);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(VideoCardTest, EscapeClosesItAndNoKeyReachesTheGameBelow) {
    bool gameHeardAKey = false;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { gameHeardAKey = true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKey(engine::KeyCode::ESCAPE, true);
    dispatcher.dispatchKey(engine::KeyCode::ESCAPE, false);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(gameHeardAKey);
}

}  // namespace
}  // namespace Tavrino
