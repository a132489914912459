/*
 * Runs the real game screen on a committed replay and checks what watching a run shows and what it
 * leaves behind. The fixture's watch method builds the screen, lets RunWatch attach a feed to it,
 * and only then adds it to the scene and sets it up. From there the scene's frames drive the game,
 * and the feed supplies the keys in the player's place. The kind passed to RunWatch decides
 * whether the controls are shown.
 */
#include "game_screen/RunWatch.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/InputsOverlay.h"
#include "game_screen/ReplayFeed.h"
#include "progress/BestRuns.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRun.h"
#include "simulation/LevelData.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/FixtureText.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

/// The base pack's first level watched with its committed replay, which wins it.
class RunWatchTest : public TemporaryUserData {
protected:
    // The base class goes first, so that the temporary user data is in place before the pack is
    // loaded. A failed ASSERT here keeps the test body from running, so the tests can rely on pack
    // and replay.
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
        pack = GameProcessManager::getInstance().loadPackSpec("data/levels/brastelin.standard");
        ASSERT_NE(pack, nullptr);
        engine::Result<Replay> read = Replay::fromText(::test::fixtureText("../replays/brastelin.standard/first-roll.replay"));
        ASSERT_TRUE(read) << read.error();
        replay = *read;
    }
    // Gives up the fixture's hold on the screen before the user data it ran on is taken down.
    void TearDown() override {
        screen.reset();
        TemporaryUserData::TearDown();
    }

    // Attaches the run before the screen is initialised and set up, so that the feed is in place
    // when the game begins. The level is stored in the fixture and stays alive as long as the
    // screen plays it.
    GameGraphLayer& watch(RunWatch::Kind kind) {
        level = pack->getLevelDataForId(1);
        screen = GameGraphLayer::create();
        feed = RunWatch::attach(*stage.scene, *screen, *level, replay, kind);
        stage.scene->addChild(screen.get());
        screen->initWithLevelData(level.get());
        screen->setup();
        return *screen;
    }
    // Searches only the screen's direct children and gives null when there is no overlay, which is
    // the expected answer for a played replay.
    InputsOverlay* inputs() const {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* found = dynamic_cast<InputsOverlay*>(child)) return found;
        }
        return nullptr;
    }

    test::RunningScene stage;
    engine::RefPtr<PackInfo> pack;
    engine::RefPtr<LevelData> level;
    Replay replay;
    engine::RefPtr<GameGraphLayer> screen;
    // A plain pointer that keeps nothing alive; it is only checked for null.
    ReplayFeed* feed = nullptr;
};

// The win is confirmed before the store is examined, because a lost run would leave level 2 closed
// and the best run empty in any case.
TEST_F(RunWatchTest, WatchesTheRunToItsWinShowingItsControlsAndKeepingNothing) {
    GameGraphLayer& shown = watch(RunWatch::Kind::WATCHED);
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(inputs(), nullptr);
    stage.frames(0.1f);
    EXPECT_TRUE(inputs()->isLit(BallHandler::RIGHT)) << "the run rolls right from its start";
    EXPECT_FALSE(inputs()->isLit(BallHandler::LEFT));
    // Allows at most 5400 frames, so a run that goes astray fails the next check instead of
    // hanging.
    for (int frame = 0; shown.getPhase() != GameGraphLayer::Phase::ENDED && frame < 60 * 90; ++frame) stage.frame();
    ASSERT_EQ(shown.getPhase(), GameGraphLayer::Phase::ENDED);
    const auto* rules = dynamic_cast<const DefaultGameProcessor*>(shown.getGameInstance()->getProcessor());
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->getState().passed);
    EXPECT_FALSE(UserDataHandler::getInstance().isLevelOpened(*pack->getLevel(2), nullptr)) << "the win opens nothing";
    EXPECT_FALSE(BestRuns::get(*pack->getLevel(1), BestRuns::Kind::UNASSISTED)) << "nor is it kept as a best run";
}

// Only the kind differs from the test above, so the missing overlay is due to it alone.
TEST_F(RunWatchTest, APlayedReplayShowsNoControls) {
    watch(RunWatch::Kind::PLAYED);
    EXPECT_EQ(inputs(), nullptr);
}

}  // namespace
}  // namespace Tavrino
