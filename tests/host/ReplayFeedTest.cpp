/*
 * Checks that a replay fed to a game frame by frame ends exactly as the simulator's run of it
 * does. The simulator's result is the reference; the same level is then played through the feed at
 * several frame rates, and stars, score, rings and step count must agree with it.
 */
#include "host/ReplayFeed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "host/CommandLine.h"
#include "host/DirectPlay.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRenderer.h"
#include "simulation/HeadlessRun.h"

namespace Tavrino {
namespace {

/// The base pack's first level with its committed replay, which wins it with three stars.
std::unique_ptr<DirectPlay> firstLevel() {
    // The level and replay go through the real command-line parser and DirectPlay. A failure at
    // either stage is recorded and gives null, which the caller must check.
    auto options = parseCommandLine(
        {"--level", "1", "--replay", std::string(TAVRINO_FIXTURE_DIR) + "/../replays/brastelin.standard/first-roll.replay"});
    EXPECT_TRUE(options) << options.error();
    if (!options) return nullptr;
    auto play = DirectPlay::load(*options);
    EXPECT_TRUE(play) << play.error();
    return play ? std::move(*play) : nullptr;
}

struct Played {
    GameProcessor::State state;
    int steps = 0;
};

/// Plays the level as the game screen does, at `fps` frames a second with the feed between
/// the game and a renderer that draws nothing.
Played playThroughTheFeed(DirectPlay& play, int fps) {
    const float frameTime = 1.0f / static_cast<float>(fps);
    HeadlessRenderer renderer(frameTime, nullptr);
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    engine::RefPtr<GameInstance> game = GameInstance::create();
    game->setPhysics(std::move(physics));
    game->setLevelData(play.getLevel());
    // The renderer is set before the feed attaches, since the feed takes its place between the
    // game and that renderer. Both are in place before the level is constructed.
    game->setRendererListener(&renderer);
    engine::RefPtr<ReplayFeed> feed = ReplayFeed::create(*play.getReplay());
    feed->attach(game.get());
    game->construct();
    // The limit is 120 seconds of game time at any rate: 1200 frames at 10 fps, 17280 at 144. It
    // keeps a game that never ends from hanging the test.
    for (int frame = 0; !renderer.getResult() && frame < fps * 120; ++frame) {
        // The feed is updated before the game, so the game's update sees the input due in that
        // frame.
        feed->update(frameTime);
        game->update(frameTime);
        renderer.endFrame();
    }
    EXPECT_TRUE(renderer.getResult()) << "the game did not end";
    return {renderer.getResult().value_or(GameProcessor::State()), renderer.getSteps()};
}

TEST(ReplayFeedTest, PlaysAReplayAsTheSimulatorDoesAtAnyFrameRate) {
    auto reference = firstLevel();
    ASSERT_TRUE(reference);
    const HeadlessRun::Result simulated = HeadlessRun::play(*reference->getLevel(), &*reference->getReplay(), {});
    ASSERT_TRUE(simulated.finished && simulated.state.passed);
    ASSERT_EQ(simulated.state.stars, 3);
    // The step count must match too, though the frames differ in length from a tenth of a second
    // to 1/144.
    for (int fps : {10, 30, 60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        // The level is loaded anew for each rate, so nothing left by the previous play carries
        // over.
        auto play = firstLevel();
        ASSERT_TRUE(play);
        const Played played = playThroughTheFeed(*play, fps);
        EXPECT_TRUE(played.state.passed);
        EXPECT_EQ(played.state.stars, simulated.state.stars);
        EXPECT_EQ(played.state.score, simulated.state.score);
        EXPECT_EQ(played.state.rings, simulated.state.rings);
        EXPECT_EQ(played.steps, simulated.steps);
    }
}

}  // namespace
}  // namespace Tavrino
