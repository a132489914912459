/*
 * Checks that a replay fed into a real game gives the same result as the headless simulator,
 * whatever the frame rate, and that the feed reports the right keys as held at each step. The feed
 * stands between the game and its renderer: it hears of each step through updateBallPosition and
 * presses the keys that are due. The first test plays a whole level from the pack; the second
 * calls the feed by hand with a short replay.
 */
#include "game_screen/ReplayFeed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/FixtureText.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRenderer.h"
#include "simulation/HeadlessRun.h"

namespace Tavrino {
namespace {

/// The base pack's first level with its committed replay, which wins it with three stars.
struct FirstLevel {
    // A constructor cannot use ASSERT, so failures leave a harmless object behind: level stays
    // null when the pack is not found, which the tests check before playing, and an unreadable
    // replay becomes an empty one.
    FirstLevel() {
        PackInfo* pack = GameProcessManager::getInstance().loadPackSpec("data/levels/brastelin.standard");
        if (pack) level = pack->getLevelDataForId(1);
        engine::Result<Replay> read = Replay::fromText(::test::fixtureText("../replays/brastelin.standard/first-roll.replay"));
        EXPECT_TRUE(read) << read.error();
        replay = read.valueOr(Replay());
    }
    LevelData* getLevel() const { return level.get(); }
    const Replay* getReplay() const { return &replay; }

    engine::RefPtr<LevelData> level;
    Replay replay;
};

struct Played {
    GameProcessor::State state;
    int steps = 0;
    /// The game's own record of its input.
    std::string recorded;
};

/// Plays the level as the game screen does, at `fps` frames a second with the feed between
/// the game and a renderer that draws nothing.
Played playThroughTheFeed(FirstLevel& play, int fps) {
    const float frameTime = 1.0f / static_cast<float>(fps);
    // The game is handed this object's address, so it is declared before the game and goes out of
    // scope after it.
    HeadlessRenderer renderer(frameTime, nullptr);
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    engine::RefPtr<GameInstance> game = GameInstance::create();
    game->setPhysics(std::move(physics));
    game->setLevelData(play.getLevel());
    game->setRendererListener(&renderer);
    engine::RefPtr<ReplayFeed> feed = ReplayFeed::create(*play.getReplay());
    // Attaching comes after setRendererListener, which would otherwise put the renderer in the
    // feed's place, and before construct, so that the feed is there from the game's first step.
    feed->attach(game.get());
    game->construct();
    // The limit is 120 seconds of game time at any rate: 1200 frames at 10 fps, 17280 at 144.
    for (int frame = 0; !renderer.getResult() && frame < fps * 120; ++frame) {
        // The feed goes first, so that keys already due are down before the game makes this
        // frame's steps.
        feed->update(frameTime);
        game->update(frameTime);
        renderer.endFrame();
    }
    EXPECT_TRUE(renderer.getResult()) << "the game did not end";
    // A game that did not end yields a default state here, so the caller's comparisons fail
    // instead of reading an empty result.
    return {renderer.getResult().value_or(GameProcessor::State()), renderer.getSteps(),
            game->getRecorder().toReplay(play.getReplay()->getLevelHash()).toText()};
}

class ReplayFeedTest : public TemporaryUserData {};

// The simulator's result is the yardstick for all four rates. At 10 fps one frame covers many more
// steps than at 144, so equal scores and step counts require keys to be pressed at their exact
// step inside a frame, not at the frame's start.
TEST_F(ReplayFeedTest, PlaysAReplayAsTheSimulatorDoesAtAnyFrameRate) {
    FirstLevel reference;
    ASSERT_TRUE(reference.getLevel());
    const HeadlessRun::Result simulated = HeadlessRun::play(*reference.getLevel(), reference.getReplay(), {});
    // Makes sure that the yardstick is a real win with three stars; otherwise two games that
    // failed alike would agree.
    ASSERT_TRUE(simulated.finished && simulated.state.passed);
    ASSERT_EQ(simulated.state.stars, 3);
    for (int fps : {10, 30, 60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        FirstLevel play;
        ASSERT_TRUE(play.getLevel());
        const Played played = playThroughTheFeed(play, fps);
        EXPECT_TRUE(played.state.passed);
        EXPECT_EQ(played.state.stars, simulated.state.stars);
        EXPECT_EQ(played.state.score, simulated.state.score);
        EXPECT_EQ(played.state.rings, simulated.state.rings);
        EXPECT_EQ(played.steps, simulated.steps);
        // A win kept from a replayed game must replay the same: its record is the replay.
        EXPECT_EQ(played.recorded, reference.getReplay()->toText());
    }
}

// Steps are made by calling updateBallPosition directly, with no physics, so the keys held depend
// on the step count alone. Before attach nothing counts as held, even though the replay presses
// right at step 0.
TEST_F(ReplayFeedTest, HoldsWhatTheReplayHasPressedAtTheStepTheGameIsAt) {
    engine::RefPtr<ReplayFeed> feed = ReplayFeed::create(Replay(
        0, {{0, BallHandler::RIGHT, true}, {2, BallHandler::TOP, true}, {3, BallHandler::TOP, false}, {4, BallHandler::LEFT, true}}));
    engine::RefPtr<GameInstance> game = GameInstance::create();
    struct Case {
        int steps;
        bool left, right, jump;
    };
    // Right is never let go, so at step 4 it is held together with left: the feed reports both and
    // does not let one cancel the other. The jump is down at step 2 only, being released at step
    // 3.
    const Case cases[] = {{1, false, true, false}, {2, false, true, true}, {3, false, true, false}, {4, true, true, false}};
    EXPECT_FALSE(feed->isHeld(BallHandler::RIGHT)) << "nothing before the game";
    feed->attach(game.get());
    feed->update(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        while (feed->getSteps() < c.steps) feed->updateBallPosition(engine::Vec2());
        EXPECT_EQ(feed->isHeld(BallHandler::LEFT), c.left);
        EXPECT_EQ(feed->isHeld(BallHandler::RIGHT), c.right);
        EXPECT_EQ(feed->isHeld(BallHandler::TOP), c.jump);
    }
    feed->rewind();
    EXPECT_FALSE(feed->isHeld(BallHandler::RIGHT)) << "a restart lets go";
}

}  // namespace
}  // namespace Tavrino
