/*
 * Drives a direct-play screen with key events and drawn frames and checks the message it shows at
 * a pause and at the end of a game. The fixture loads a level, puts the screen into a running
 * scene and draws a frame, so a test begins on a game under way. Keys go through the director's
 * dispatcher, and the tests move the game on by asking the stage for frames. The result text is
 * also checked alone from a hand-filled record. The last test compares a resized paused screen
 * with one built at the target size.
 */
#include "game_screen/DirectPlayLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/Text.h"
#include "game_screen/GameStateLayer.h"
#include "progress/LevelInfo.h"
#include "simulation/GameInstance.h"
#include "simulation/JSONLevelParser.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/FixtureText.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {


class DirectPlayLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        level = JSONLevelParser::fromData(::test::fixtureText("levels/short-corridor.json"));
        entry.setId(1);
        // The entry goes in by address, so it is a fixture member that stays valid throughout the
        // test.
        level->setLevelInfo(&entry);
        screen = DirectPlayLayer::create();
        stage.scene->addChild(screen);
        screen->initWithLevelData(level.get());
        screen->setup();
        stage.frame();
    }
    // Sends down and up with no frame between them, so the screen gets a whole stroke at one
    // moment of the game.
    static void release(engine::KeyCode key) {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, true);
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, false);
    }
    /// Holds right until the game is over, at most ten seconds.
    void rollToTheExit() {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::RIGHT_ARROW, true);
        // 600 frames at sixty a second make the ten seconds. If the ball never arrives the loop
        // still ends, and the caller's check of isGameFinished fails.
        for (int frame = 0; frame < 600 && !screen->isGameFinished(); ++frame) stage.frame();
        // The key goes up even when the loop ran out, so the next attempt begins with no key held.
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::RIGHT_ARROW, false);
    }

    test::RunningScene stage;
    engine::RefPtr<LevelData> level;
    LevelInfo entry;
    // A plain pointer to a node in the scene. The resize test empties the scene and must point it
    // at the new screen.
    DirectPlayLayer* screen = nullptr;
};

TEST_F(DirectPlayLayerTest, ShowsTheResultRecordAtTheEndAndPlaysAgainOnEnter) {
    EXPECT_EQ(screen->getGameStateLayer()->getRingsLabel()->getString(), "0/0");
    EXPECT_FALSE(screen->getMessage()->isVisible());
    rollToTheExit();
    ASSERT_TRUE(screen->isGameFinished());
    ASSERT_TRUE(screen->getMessage()->isVisible());
    const std::string text = screen->getMessage()->getString();
    EXPECT_NE(text.find("Level won"), std::string::npos) << text;
    EXPECT_NE(text.find("3 stars"), std::string::npos) << text;
    EXPECT_NE(text.find("Enter"), std::string::npos) << text;

    release(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(screen->isGamePaused()) << "no pause after the end";

    // The restart shows at once: the state and the hidden message are checked before another frame
    // is drawn.
    release(engine::KeyCode::ENTER);
    EXPECT_FALSE(screen->isGameFinished());
    EXPECT_FALSE(screen->getMessage()->isVisible());
    EXPECT_EQ(screen->getGameInstance()->getGameState(), GameProcessor::RUNNING);
    stage.frame();
    rollToTheExit();
    EXPECT_TRUE(screen->isGameFinished()) << "the level can be won again";
}

TEST_F(DirectPlayLayerTest, PausesOnEscapeWhileRunningAndGoesOnWithTheNextEscape) {
    release(engine::KeyCode::ENTER);
    EXPECT_FALSE(screen->isGameFinished()) << "Enter does nothing while playing";
    release(engine::KeyCode::ESCAPE);
    ASSERT_TRUE(screen->isGamePaused());
    EXPECT_TRUE(screen->getMessage()->isVisible());
    const engine::Vec2 ball = screen->getGameInstance()->getBall().getPosition();
    // Right is held during the pause so that the ball has a reason to move. A ball at rest would
    // pass the check without any pause.
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::RIGHT_ARROW, true);
    for (int frame = 0; frame < 30; ++frame) stage.frame();
    EXPECT_EQ(screen->getGameInstance()->getBall().getPosition(), ball) << "the game stands still while paused";
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::RIGHT_ARROW, false);
    release(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(screen->isGamePaused());
    EXPECT_FALSE(screen->getMessage()->isVisible());
}

TEST_F(DirectPlayLayerTest, FinishesAsWonWithTheGivenStarsWhenForced) {
    screen->forceWinGame(2);
    ASSERT_TRUE(screen->isGameFinished());
    EXPECT_NE(screen->getMessage()->getString().find("2 stars"), std::string::npos);
}

// Thousands are set apart by a space, so 12500 reads "12 500". One takes the singular, as in "1
// star", while five and zero take the plural.
TEST(DirectPlayResult, SumsUpTheRecord) {
    GameProcessor::State won;
    won.passed = true;
    won.score = 12500;
    won.stars = 1;
    won.rings = 5;
    won.lives = 1;
    won.checkpoints = 2;
    EXPECT_EQ(DirectPlayLayer::describeResult(won),
              "Level won\nscore 12 500, 1 star, 5 rings, 1 life, 2 checkpoints");
    // A fresh record has not passed and holds zeros, which gives the wording of a loss.
    GameProcessor::State lost;
    EXPECT_EQ(DirectPlayLayer::describeResult(lost), "No lives left\nscore 0, 0 stars, 0 rings, 0 lives, 0 checkpoints");
}

TEST_F(DirectPlayLayerTest, LooksAfterAResizeWhilePausedAsIfBuiltAtTheNewSize) {
    engine::Director& director = engine::Director::getInstance();
    // A screen of its own at `size`, played for a moment and paused, perhaps resized then.
    auto pausedLayout = [&](engine::Size size, const engine::Size* resizedTo) {
        stage.scene->removeAllChildren();
        // The size is set before the screen is created, so the layout is built for it from the
        // start.
        director.setSurfaceSize(size);
        screen = DirectPlayLayer::create();
        stage.scene->addChild(screen);
        screen->initWithLevelData(level.get());
        screen->setup();
        stage.frames(0.5f);
        release(engine::KeyCode::ESCAPE);
        if (resizedTo) director.setSurfaceSize(*resizedTo);
        // Both variants run the same 0.5 and 0.2 seconds, so their layouts are compared at the
        // same age.
        stage.frames(0.2f);
        return testing::layoutOf(screen);
    };
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        const std::vector<testing::PlacedNode> resized = pausedLayout(resize.from, &resize.to);
        // This has to come before the next pausedLayout call, which replaces the screen.
        EXPECT_TRUE(screen->isGamePaused()) << "still paused";
        testing::expectSameLayout(resized, pausedLayout(resize.to, nullptr));
        const engine::Rect message = screen->getMessage()->getBoundingBox();
        EXPECT_GE(message.getMinX(), 0) << "the message fits the screen";
        EXPECT_LE(message.getMaxX(), director.getVisibleSize().width);
    }
}

}  // namespace
}  // namespace Tavrino
