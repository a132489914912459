/*
 * Drives a GameInstance through frames, input, pauses and restarts, and checks what reaches its
 * physics, renderer, rules and level objects. The doubles for these write into one shared call
 * log, so the order of calls across them can be compared. A test adds its objects, calls build,
 * then feeds frame lengths to stepsPerFrame and reads the step counts, the log or what the
 * renderer kept. The fixture's game and physics are unset until build, and each further build
 * replaces both.
 */
#include "simulation/GameInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameEvents.h"
#include "tests/simulation/support/GameDoubles.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

using test::CallLog;
using test::FakeRenderer;
using test::ScriptedObject;
using test::StubPhysics;

// Also the length of one physics step, which the expected numbers rely on: a ball at 6 units a
// second moves 0.1 units in a step.
constexpr float FRAME_60 = 1.0f / 60.0f;
constexpr int SPIKE_ID = 1;
constexpr int RING_ID = 2;

/// Rules that only say when they are stepped.
class RecordingProcessor : public GameProcessor {
public:
    explicit RecordingProcessor(CallLog* log) : log(log) {}
    void stateChanged(int, int, int, void*) override {}
    void update(float) override { log->push_back("processor.update"); }
    int getLives() const override { return 1; }
    int getTotalRingNum() const override { return 0; }
    int getReward(const State&, const State*) const override { return 0; }
    State getForceState(int) const override { return State(); }
    float getDistance() const override { return 0; }
    void reset() override { ++resets; }
    float takeDistance() override { return 0; }
    void continueWithLives(int) override {}

    CallLog* log;
    int resets = 0;
};

/// A small level with a floor, built into a game with doubles for the physics and the
/// renderer; objects are added before `build`.
class GameInstanceTest : public ::testing::Test {
protected:
    GameInstanceTest() {
        // Six by four cells, ten of them not empty: four in the third row and six in the floor.
        // The construct test counts on these ten blocks.
        level = test::levelFromRows({
            "......",
            "......",
            "#a..o#",
            "######",
        });
        // A start cell of (1, 1) spawns the ball at the cell's centre, (1.5, 1.5), the position
        // later checks start from.
        level->setStartPosition(engine::Vec2(1, 1));
        level->setBallType(BallHandler::SMALL);
    }

    ScriptedObject& addObject(int id, const std::string& name) {
        auto made = std::make_unique<ScriptedObject>(id, name, &log);
        // The reference is taken before the move and stays good after it: moving a unique_ptr
        // hands over the pointer and leaves the object where it is. Tests can therefore script an
        // object before build and inspect it afterwards.
        ScriptedObject& added = *made;
        objects.push_back(std::move(made));
        return added;
    }

    void build(std::unique_ptr<GameProcessor> processor = nullptr) {
        // A second build in one test keeps the objects the level already holds.
        if (!objects.empty()) level->setBallListenerDrawables(std::move(objects));
        // A moved-from vector is valid but its contents are unspecified, so it is emptied
        // explicitly before the next addObject.
        objects.clear();
        game = GameInstance::create();
        auto stub = std::make_unique<StubPhysics>(&log);
        // The raw pointer is kept because ownership goes to the game on the next line; it must not
        // be used past the next build.
        physics = stub.get();
        game->setPhysics(std::move(stub));
        game->setLevelData(level.get());
        game->setRendererListener(&renderer);
        game->setScheluder(&scheduler);
        // Read here, so a test has to set the flag before it calls build.
        game->setCounted(counted);
        if (processor) game->setProcessor(std::move(processor));
        // Comes last, since it hands the level to the physics, renderer and rules set above. With
        // no processor given, the game ends up with a DefaultGameProcessor.
        game->construct();
    }

    ScriptedObject& object(std::size_t index) const {
        return static_cast<ScriptedObject&>(*level->getDrawables()[index]);
    }

    /// Runs frames of the given lengths; the number of physics steps each frame made.
    std::vector<int> stepsPerFrame(const std::vector<float>& frames) {
        std::vector<int> steps;
        for (float frame : frames) {
            // The physics counts steps over its whole life, so a frame's share is the difference
            // across one update.
            int before = physics->steps;
            game->update(frame);
            steps.push_back(physics->steps - before);
        }
        return steps;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the game while the
    // scheduler, renderer, level and this log still exist. The doubles keep a pointer to the log,
    // which is why it is declared first.
    CallLog log;
    engine::RefPtr<LevelData> level;
    // Holds the objects only between addObject and build, which passes them on to the level.
    std::vector<std::unique_ptr<BallListenerCastableToNode>> objects;
    FakeRenderer renderer{&log};
    test::ManualScheduler scheduler;
    engine::RefPtr<GameInstance> game;
    StubPhysics* physics = nullptr;
    bool counted = true;
};

/// Hears the sounds and the history events that leave the simulation while it lives.
struct HeardEvents final : SoundSink, HistorySink {
    // The destructor disconnects whatever is connected at that time, so two of these must not
    // overlap; a loop that declares one inside its body ends the old one before making the next.
    HeardEvents() { GameEvents::connect(this, this); }
    ~HeardEvents() { GameEvents::connect(nullptr, nullptr); }
    void playSound(const std::string& file, float) override { sounds.push_back(file); }
    void notify(const std::string& event, void*) override { history.push_back(event); }
    std::vector<std::string> sounds;
    std::vector<std::string> history;
};

TEST_F(GameInstanceTest, RunsFixedStepsFromSmoothedCappedFrameTimes) {
    // NaN spreads through any sum it enters, so one let into the frame average would stay there.
    // The last case shows recovery by expecting a step on the third frame.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> steps;
    };
    // Time worth exactly one step waits for the next frame. That is why a first frame of 1/60 s
    // runs nothing, and a half-second frame, cut to 1/30 s or two steps' worth, runs only one.
    const Case cases[] = {
        {"steady 60 fps: nothing on the first frame, then one step a frame", {FRAME_60, FRAME_60, FRAME_60, FRAME_60}, {0, 1, 1, 1}},
        {"one half-second frame counts as 1/30 s", {0.5f}, {1}},
        {"25 fps: the average climbs to the frame time, capped at 1/30 s", {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f}, {1, 1, 2, 2, 2, 2}},
        {"a slow frame is spread over the frames after it", {FRAME_60, FRAME_60, FRAME_60, 0.08f, FRAME_60, FRAME_60, FRAME_60, FRAME_60}, {0, 1, 1, 2, 2, 1, 2, 1}},
        {"a broken clock counts as an instant frame", {NaN, -1.0f, FRAME_60, FRAME_60}, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so neither the average nor unspent time carries over from the
        // case before.
        build();
        EXPECT_EQ(stepsPerFrame(c.frames), c.steps);
    }
}

TEST_F(GameInstanceTest, ASlowerGameRunsFewerStepsEachWallSecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        for (int speed = 50; speed <= 100; speed += 10) {
            SCOPED_TRACE(std::to_string(speed) + " % at " + std::to_string(fps) + " fps");
            build();
            game->setSpeedPercent(speed);
            const float frame = 1.0f / static_cast<float>(fps);
            // A second for the frame-time average to settle on the frame rate, then ten counted.
            stepsPerFrame(std::vector<float>(static_cast<std::size_t>(fps), frame));
            const std::vector<int> perFrame = stepsPerFrame(std::vector<float>(static_cast<std::size_t>(fps) * 10, frame));
            int steps = 0;
            // Full speed makes 60 steps a second, or 600 in the ten counted, so a percentage gives
            // 600 * speed / 100 = 6 * speed. At 50 % that is 300 steps, whether they are spread
            // over 300 frames or 1440.
            for (int frameSteps : perFrame) steps += frameSteps;
            // A step may wait for the next frame.
            EXPECT_NEAR(steps, 6 * speed, 1);
        }
    }
}

TEST_F(GameInstanceTest, StepsPhysicsThenRendererThenRulesThenObjectsInLevelOrder) {
    addObject(RING_ID, "first");
    addObject(RING_ID, "second");
    build(std::make_unique<RecordingProcessor>(&log));
    // Drops the calls made by construct, leaving only those of the step.
    log.clear();
    // In a fresh game this long frame runs exactly one step, so each call is expected once.
    stepsPerFrame({0.5f});
    EXPECT_EQ(log, (CallLog{"physics.update", "renderer.updateBallPosition", "processor.update", "first.notify",
                            "second.notify"}));
}

TEST_F(GameInstanceTest, AGameThatDoesNotCountIsHeardButItsRulesAndObjectsReachNoHistory) {
    for (const bool counts : {true, false}) {
        SCOPED_TRACE(counts ? "counted" : "not counted");
        HeardEvents heard;
        // The second pass adds a new bubble, and build gives the level a new object list. One
        // sound per step is still expected, so the bubble of the first pass must be gone.
        ScriptedObject& bubble = addObject(RING_ID, "bubble");
        bubble.onNotify = [](StateReceiver&, BallHandler&) {
            GameEvents::sounds().playSound("audio/pick.mp3", 1);
            GameEvents::history().notify("bubble");
        };
        counted = counts;
        build();
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "after a restart" : "first game");
            if (restarted) game->restart();
            heard.sounds.clear();
            heard.history.clear();
            // Fast enough for the rules to report a piece of distance in the first step.
            physics->velocity = engine::Vec2(900, 0);
            // One and a half steps' worth, because a first frame of exactly one step would run
            // nothing.
            stepsPerFrame({FRAME_60 * 1.5f});
            EXPECT_EQ(heard.sounds, std::vector<std::string>{"audio/pick.mp3"});
            // The distance precedes the bubble because the rules are stepped before the objects.
            // The sound above is expected in both modes, as only the history depends on counting.
            EXPECT_EQ(heard.history, counts ? (std::vector<std::string>{"distance", "bubble"}) : std::vector<std::string>{});
        }
    }
}

TEST_F(GameInstanceTest, HandsTheBallPositionToRendererAndBallAfterEachStep) {
    build();
    physics->velocity = engine::Vec2(6, 0);
    stepsPerFrame({0.5f});
    ASSERT_EQ(renderer.ballPositions.size(), 1u);
    // One step of 1/60 s at 6 units a second adds 0.1 to the spawn's 1.5.
    EXPECT_FLOAT_EQ(renderer.ballPositions[0].x, 1.5f + 0.1f);
    EXPECT_FLOAT_EQ(game->getBall().getPosition().x, 1.5f + 0.1f);
}

TEST_F(GameInstanceTest, AnObjectThatStopsTheGameEndsTheStepAndKeepsTheRestOfTheFrame) {
    ScriptedObject& spike = addObject(SPIKE_ID, "spike");
    ScriptedObject& later = addObject(RING_ID, "later");
    spike.onNotify = [this](StateReceiver&, BallHandler&) {
        // The physics steps before the objects are notified, so the count already reads 3 during
        // the third step. The pointer is read when the lambda runs, which lets it be set before
        // build.
        if (physics->steps == 3) game->setGameState(GameProcessor::WAITING);
    };
    build(std::make_unique<RecordingProcessor>(&log));
    // The third frame has room for two steps; the spike stops the first of them.
    EXPECT_EQ(stepsPerFrame({0.04f, 0.04f, 0.04f}), (std::vector<int>{1, 1, 1}));
    // Two notifications for three steps: the spike comes earlier in the level and ended the third
    // step before this object's turn.
    EXPECT_EQ(later.notifications, 2);

    // Frames while the game waits are not simulated; after the resume the time kept from the
    // stopped frame runs at once.
    EXPECT_EQ(stepsPerFrame({0.04f}), std::vector<int>{0});
    game->setGameState(GameProcessor::RUNNING);
    // The frame itself brings no time, so both steps come from what was kept. They are steps 4 and
    // 5, which the spike lets pass, and they raise the count from 2 to 4.
    EXPECT_EQ(stepsPerFrame({0.0f}), std::vector<int>{2});
    EXPECT_EQ(later.notifications, 4);
}

TEST_F(GameInstanceTest, SignalsALandingOnlyWhenTheBallComesDownFromTheAir) {
    struct Case {
        const char* name;
        std::string ground;  // per step: 'g' on the ground, 'a' in the air, 'l' levitating
        std::vector<int> landings;
    };
    const Case cases[] = {
        {"rolling on the ground", "gggg", {}},
        {"a jump and a landing", "gaag", {4}},
        {"starting in the air", "agag", {2, 4}},
        {"levitating all along is no landing", "llll", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // The renderer belongs to the fixture and survives each build, unlike the physics, whose
        // step count starts again at zero.
        renderer.landings.clear();
        renderer.ballPositions.clear();
        physics->onStep = [&c](int step, BallHandler& ball) {
            char now = c.ground[static_cast<std::size_t>(step - 1)];
            // Steps count from 1, so the current letter is at step - 1. Before the first step the
            // ball is taken to be in the air, so a leading 'g' registers a ground contact, yet
            // "gggg" expects no landing from it.
            char before = step > 1 ? c.ground[static_cast<std::size_t>(step - 2)] : 'a';
            // Contacts are registered only when the letter changes, to keep each one paired with
            // its removal. In "gaag" step 1 registers, step 2 unregisters and step 4 registers
            // again, which is the landing expected at 4.
            if (now == 'g' && before != 'g') ball.registerGroundCollision(BallHandler::BOTTOM, 1);
            if (now != 'g' && before == 'g') ball.unregisterGroundCollision(BallHandler::BOTTOM, 1);
            ball.setLevitationEnabled(now == 'l');
        };
        // Uses up the first frame, which makes no step, so that each frame after it makes one and
        // the letters line up with the steps.
        stepsPerFrame({FRAME_60});
        stepsPerFrame(std::vector<float>(c.ground.size(), FRAME_60));
        EXPECT_EQ(physics->steps, static_cast<int>(c.ground.size()));
        EXPECT_EQ(renderer.landings, c.landings);
    }
}

TEST_F(GameInstanceTest, PassesControlsToThePhysicsAndReleasesAllOnReset) {
    build();
    game->keyPressed(BallHandler::LEFT);
    game->keyReleased(BallHandler::LEFT);
    game->resetInput();
    // The last three entries come from resetInput. It releases control 1 again although that was
    // already up, so it does not depend on which keys are held.
    EXPECT_EQ(physics->inputs, (std::vector<std::string>{"+1", "-1", "-4", "-1", "-2"}));
}

TEST_F(GameInstanceTest, RecordsEachInputWithTheStepsDoneBeforeItUntilARestart) {
    build();
    game->keyPressed(BallHandler::RIGHT);
    stepsPerFrame({FRAME_60, FRAME_60, 0.5f});
    game->keyPressed(BallHandler::TOP);
    game->keyReleased(BallHandler::TOP);
    const int stepped = physics->steps;
    // More than one step is needed for the check to tell a real step count from a constant 0 or 1.
    // It also stops the test early, since the comparisons below would mean little.
    ASSERT_GT(stepped, 1);
    EXPECT_EQ(game->getSteps(), stepped);
    const std::vector<Replay::Change>& changes = game->getRecorder().getChanges();
    ASSERT_EQ(changes.size(), 3u);
    // Pressed before any frame ran, so it belongs ahead of the first step.
    EXPECT_EQ(changes[0].step, 0);
    EXPECT_EQ(changes[1].step, stepped);
    EXPECT_EQ(changes[2].control, BallHandler::TOP);
    EXPECT_FALSE(changes[2].pressed);

    game->restart();
    EXPECT_EQ(game->getSteps(), 0);
    EXPECT_TRUE(game->getRecorder().getChanges().empty());
}

TEST_F(GameInstanceTest, ConstructGivesBlocksObjectsAndBallToPhysicsAndRenderer) {
    ScriptedObject& ring = addObject(RING_ID, "ring");
    // A game that has not been constructed waits; construct is what sets it running.
    EXPECT_EQ(GameInstance::create()->getGameState(), GameProcessor::WAITING);
    build();

    EXPECT_EQ(physics->worldSize, engine::Size(6, 4));
    ASSERT_EQ(physics->blocks.size(), 10u);
    ASSERT_EQ(renderer.blocks.size(), 10u);
    // Map order, the same neighbourhood for both; the half block is the second cell.
    EXPECT_EQ(physics->blocks[1].first, 2);
    EXPECT_EQ(physics->blocks[3].first, 1);
    for (std::size_t i = 0; i < physics->blocks.size(); ++i) {
        // The physics and the renderer must agree on each block, or the ball would collide with a
        // shape other than the one drawn.
        EXPECT_EQ(physics->blocks[i].first, renderer.blocks[i].first);
        EXPECT_EQ(physics->blocks[i].second.neighbours, renderer.blocks[i].second.neighbours);
    }
    EXPECT_EQ(ring.receiver, game->getProcessor());
    EXPECT_EQ(ring.physics, game->getPhysicsWpapper());
    EXPECT_EQ(renderer.drawables, std::vector<BallListenerCastableToNode*>{&ring});
    EXPECT_EQ(renderer.balls, 1);
    // The ball comes last, at the spawn the rules chose.
    EXPECT_EQ(log.back(), "renderer.addBall");
    EXPECT_EQ(physics->position, engine::Vec2(1.5f, 1.5f));
    EXPECT_EQ(game->getGameState(), GameProcessor::RUNNING);
    EXPECT_NE(dynamic_cast<DefaultGameProcessor*>(game->getProcessor()), nullptr);
    // The default rules also serve as the renderer's resolver. The check above matters here, since
    // two null pointers would compare equal.
    EXPECT_EQ(renderer.resolver, dynamic_cast<DefaultGameProcessor*>(game->getProcessor()));
}

TEST_F(GameInstanceTest, RestartRebuildsWithAFreshBallAndTheSameRules) {
    ScriptedObject& ring = addObject(RING_ID, "ring");
    build();
    GameProcessor* rules = game->getProcessor();
    physics->velocity = engine::Vec2(6, 0);
    // Leaves a mark on the old ball, so that the levitation check after the restart can tell a
    // fresh ball from a reused one.
    physics->onStep = [](int, BallHandler& ball) { ball.setLevitationEnabled(true); };
    stepsPerFrame({0.5f});
    game->setGameState(GameProcessor::FINISHED);

    log.clear();
    game->restart();
    EXPECT_EQ(log.front(), "renderer.reset");
    EXPECT_EQ(log[1], "physics.reset");
    EXPECT_EQ(ring.resets, 1);
    EXPECT_EQ(game->getProcessor(), rules);
    // Still one, because the rules stay the same object and are not registered a second time.
    EXPECT_EQ(renderer.resolverRegistrations, 1);
    EXPECT_EQ(game->getGameState(), GameProcessor::RUNNING);
    EXPECT_FALSE(game->getBall().getLevitationEnabled());
    EXPECT_EQ(game->getBall().getPosition(), engine::Vec2(1.5f, 1.5f));
    // Ten again, neither lost nor doubled to twenty by the rebuild.
    EXPECT_EQ(renderer.blocks.size(), 10u);
    EXPECT_EQ(ring.physics, game->getPhysicsWpapper());
}

TEST_F(GameInstanceTest, ARestartResetsRulesThatWereGivenToIt) {
    auto rules = std::make_unique<RecordingProcessor>(&log);
    // Taken before the move; the game owns the rules from build on and keeps the same object
    // through the restart.
    RecordingProcessor* given = rules.get();
    build(std::move(rules));
    // Construct already resets the rules once, so the restart brings the count to 2.
    EXPECT_EQ(given->resets, 1);
    game->restart();
    EXPECT_EQ(given->resets, 2);
    EXPECT_EQ(game->getProcessor(), given);
}

}  // namespace
}  // namespace Tavrino
