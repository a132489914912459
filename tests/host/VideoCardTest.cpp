/*
 * Puts a VideoCard into a running scene, advances it with hand-drawn frames and feeds it made-up
 * touches and keys, then checks what its callback reports and that the card leaves the scene. The
 * fixture's callback appends each report to a list, so a test sees both the value and how often it
 * was told. Frames have a fixed length, so no result depends on the clock. The last test takes
 * cards from the ScreenFit stage instead and checks the room each tip needs.
 */
#include "host/VideoCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "shell/ui/CommonButton.h"
#include "tests/shell/support/ScreenFit.h"

namespace Tavrino {
namespace {

/// A running scene with one card in it, driven frame by frame.
class VideoCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().setSurfaceSize(engine::Size(1920, 1080));
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        // The last argument picks the tip; the fit test below walks through these numbers.
        card = VideoCard::create([this](bool watched) { outcomes.push_back(watched); }, 0);
        ASSERT_NE(card, nullptr);
        scene->addChild(card, VideoCard::Z_ORDER);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // The upright test changes the size of the shared director, so it is put back for
        // whichever test runs next.
        engine::Director::getInstance().setSurfaceSize(engine::Size(1920, 1080));
    }

    // The float sum may end just short of `seconds` and draw one frame more, so callers leave a
    // margin around the moment they test.
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) engine::Director::getInstance().drawFrame(1 / 60.0f);
    }
    // The point is worked out at each call, so a tap after a resize lands where the button is now.
    // Both phases carry the same touch id, which makes them one tap.
    void tapCloseButton() {
        const engine::Size size = card->getCloseButton()->getContentSize();
        const engine::Vec2 at = card->getCloseButton()->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchTouch(engine::TouchPhase::BEGAN, 1, at);
        dispatcher.dispatchTouch(engine::TouchPhase::ENDED, 1, at);
    }

    engine::Scene* scene = nullptr;
    // Not retained here: once the card has left the scene this pointer may dangle, so the tests
    // use it only before that.
    VideoCard* card = nullptr;
    std::vector<bool> outcomes;
};

TEST_F(VideoCardTest, CountsDownAndTellsWatchedOnceAtTheEnd) {
    EXPECT_FALSE(card->getTip()->getString().empty()) << "a play tip in the player's language";
    frames(VideoCard::DURATION - 0.5f);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_NEAR(card->getSecondsLeft(), 0.5f, 0.05f);
    // Half a second was left, so this runs about half a second past the end.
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
    // A whole countdown's time after the close: a timer still running would report by now.
    frames(VideoCard::DURATION);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(VideoCardTest, EscapeClosesItAndNoKeyReachesTheGameBelow) {
    bool gameHeardAKey = false;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { gameHeardAKey = true; };
    // The listener sits on the card's parent and hears releases, so the card has to stop the
    // release as well as the press.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKey(engine::KeyCode::ESCAPE, true);
    dispatcher.dispatchKey(engine::KeyCode::ESCAPE, false);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(gameHeardAKey);
}

TEST_F(VideoCardTest, StaysInTheMiddleOfAScreenTurnedUpright) {
    frames(1);
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 close = card->getCloseButton()->convertToWorldSpace(engine::Vec2(0, 0));
    EXPECT_GT(close.x, 0);
    EXPECT_LT(close.x, visible.width);
    tapCloseButton();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "the close button is where it is drawn";
}

using VideoCardFitTest = test::ScreenFit;

TEST_P(VideoCardFitTest, EveryTipFitsTheCardWithItsCountdownAndCloseButton) {
    std::string firstTip;
    // A number past the last tip wraps round: with three tips, number 3 would show the text of
    // number 0 and end the loop.
    for (int tip = 0;; ++tip) {
        VideoCard* shown = VideoCard::create([](bool) {}, tip);
        ASSERT_NE(shown, nullptr);
        // The tips come round again after the last.
        if (tip > 0 && shown->getTip()->getString() == firstTip) break;
        if (tip == 0) firstTip = shown->getTip()->getString();
        SCOPED_TRACE(shown->getTip()->getString());
        scene->addChild(shown, VideoCard::Z_ORDER);
        stage.frames(0.5f);
        expectFits({shown});
        // Takes the card away before the next one is added to the same scene.
        shown->closeClicked();
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesLanguagesAndTextSizes, VideoCardFitTest, ::testing::ValuesIn(test::ScreenFit::cases()),
                         test::ScreenFit::nameOf);

}  // namespace
}  // namespace Tavrino
