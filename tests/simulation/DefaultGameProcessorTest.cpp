/*
 * Drives the rules of a game by hand and checks lives, score, stars, rewards, timed effects and
 * reported movement. build() sets up a GameInstance on a small level with doubles for objects,
 * physics, renderer and scheduler, and has to run before anything else in a test. After that
 * send() feeds events straight into the rules, and stepBy() moves the ball and runs one step.
 * Results are read from the signals the doubles record, from the ball and from the values that
 * arrive through the history listener. Timers end when a test fires them, not with time.
 */
#include "simulation/DefaultGameProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "progress/HistoryListener.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelInfo.h"
#include "tests/simulation/support/GameDoubles.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

using test::FakeRenderer;
using test::ScriptedObject;
using test::StubPhysics;

constexpr int RING = 2;
constexpr int CHECKPOINT = 8;
constexpr int BUBBLE = 9;
constexpr int EXIT = 10;

/// Remembers the payloads of one history event that carries a number.
class RecordedEvent : public Notifiable {
public:
    // The payload arrives as a bare pointer, so the flag must match the type the event sends:
    // unsigned for "bubblelose", float for the other three. Reading it as the wrong type would
    // give a meaningless number.
    explicit RecordedEvent(bool unsignedPayload = false) : unsignedPayload(unsignedPayload) {}
    void notify(void* payload) override {
        values.push_back(unsignedPayload ? static_cast<float>(*static_cast<unsigned*>(payload))
                                         : *static_cast<float*>(payload));
    }
    bool unsignedPayload;
    std::vector<float> values;
};

/// A game whose level holds the objects given as kind ids; the rules' events are sent by hand.
class RulesTest : public ::testing::Test {
protected:
    // The recorders are registered once per test, while build() may run several times and hands
    // the same history to every new processor. Recorded values therefore add up across builds
    // unless a test clears them.
    RulesTest() {
        history.addNotifiable("distance", &distance);
        history.addNotifiable("speed", &speed);
        history.addNotifiable("high", &high);
        history.addNotifiable("bubblelose", &bubbleLose);
    }

    // Replaces the level and the game, so a test can call it once per case. The level is filled in
    // before it is handed over, and physics, renderer, scheduler and assists are set before
    // construct(), which creates the state the tests start from.
    void build(const std::vector<int>& objectIds, unsigned rings, BallHandler::Size ballType = BallHandler::SMALL,
               const Assists& assists = {}) {
        level = test::levelFromRows({
            "..........",
            "..........",
            "##########",
        });
        level->setStartPosition(engine::Vec2(3, 7));
        level->setBallType(ballType);
        level->setRingNum(rings);
        level->setLevelInfo(&info);
        std::vector<std::unique_ptr<BallListenerCastableToNode>> objects;
        for (int id : objectIds) objects.push_back(std::make_unique<ScriptedObject>(id));
        level->setBallListenerDrawables(std::move(objects));

        game = GameInstance::create();
        auto stub = std::make_unique<StubPhysics>();
        // The pointer is taken before the move, which leaves stub empty. The game owns the double
        // from then on, so physics is valid only until the next build().
        physics = stub.get();
        game->setPhysics(std::move(stub));
        game->setLevelData(level.get());
        game->setRendererListener(&renderer);
        game->setScheluder(&scheduler);
        game->setAssists(assists);
        game->construct();
        rules = dynamic_cast<DefaultGameProcessor*>(game->getProcessor());
        // A fatal assertion leaves build() only, not the test that called it.
        ASSERT_NE(rules, nullptr);
        rules->setHistoryListener(history);
        // Drops the signals sent during construction, so that tests can count from index 0.
        renderer.signals.clear();
    }

    // Events that happen at a place, such as a checkpoint or an inflater, need data to point at
    // it; the others go without.
    void send(int code, engine::Vec2* data = nullptr) { rules->stateChanged(code, 0, 1, data); }

    /// The ball as the rules see it (the physics double does not move it between steps).
    BallHandler& ball() { return *physics->ball; }

    // Returns a copy of the signals of the first object with this id, so of two checkpoints only
    // the first is looked at. An id that is not in the level gives an empty list, the same as an
    // object that heard nothing.
    std::vector<int> heardBy(int id) const {
        for (const auto& object : level->getDrawables()) {
            if (object->getId() == id) return static_cast<ScriptedObject&>(*object).signals;
        }
        return {};
    }

    /// Moves the ball by delta and runs the rules' step.
    void stepBy(engine::Vec2 delta, float verticalSpeed = 0) {
        // The rules see the change of position over one DELTA, so a delta of 0.15 reads as a speed
        // of 0.15 / DELTA. The vertical speed is set apart from it and need not agree; y points
        // down, so a rising ball has a negative one.
        ball().setPosition(ball().getPosition() + delta);
        ball().setVerticalSpeed(verticalSpeed);
        rules->update(GameInstance::DELTA);
    }

    // The game is given plain pointers to the level, renderer and scheduler. They are declared
    // before it, so on destruction the fixture's reference to the game is released first.
    LevelInfo info;
    engine::RefPtr<LevelData> level;
    FakeRenderer renderer;
    test::ManualScheduler scheduler;
    engine::RefPtr<GameInstance> game;
    StubPhysics* physics = nullptr;
    DefaultGameProcessor* rules = nullptr;
    HistoryListener history;
    RecordedEvent distance, speed, high, bubbleLose{true};
};

TEST_F(RulesTest, StartsAtTheCentreOfTheSpawnCellWithOneLife) {
    build({RING, EXIT}, 1, BallHandler::BIG);
    EXPECT_EQ(ball().getPosition(), engine::Vec2(3.5f, 7.5f));
    EXPECT_EQ(ball().getSize(), BallHandler::BIG);
    EXPECT_EQ(rules->getLives(), 1);
    EXPECT_EQ(rules->getTotalRingNum(), 1);
    // The exit hears the number of rings still missing while the game is being built, before any
    // ring is passed.
    EXPECT_EQ(heardBy(EXIT), std::vector<int>{1});
}

TEST_F(RulesTest, EachRingScoresAndTellsTheExitHowManyRemain) {
    build({RING, RING, RING, EXIT}, 3);
    for (int i = 0; i < 3; ++i) send(StateReceiver::RING_PASSED);
    EXPECT_EQ(heardBy(EXIT), (std::vector<int>{3, 2, 1, 0}));
    // Every ring sends two signals, the score and then the ring count, so indices 4 and 5 belong
    // to the third ring.
    ASSERT_EQ(renderer.signals.size(), 6u);
    EXPECT_EQ(renderer.signals[4].signal, RendererListener::SCORE_CHANGED);
    EXPECT_EQ(renderer.signals[4].number, 3000);
    EXPECT_EQ(renderer.signals[5].signal, RendererListener::RING_PASSED);
    EXPECT_EQ(renderer.signals[5].number, 3);
}

TEST_F(RulesTest, TheLastLifeLostEndsTheGameWithoutCancellingSignal) {
    build({RING, EXIT}, 1);
    // An effect is running when the life is lost. With lives left this would send EFFECT_CANCELLED
    // first, but the end of the game must send GAME_OVER alone.
    send(StateReceiver::LEVITATION);
    renderer.signals.clear();
    send(StateReceiver::BALL_HIT);
    EXPECT_EQ(game->getGameState(), GameProcessor::FINISHED);
    ASSERT_EQ(renderer.signalCodes(), std::vector<int>{RendererListener::GAME_OVER});
    EXPECT_EQ(renderer.signals[0].state->lives, 0);
    EXPECT_FALSE(renderer.signals[0].state->passed);
}

TEST_F(RulesTest, ReportsAllBubblesLostWhenEveryBubbleWasCaught) {
    struct Case {
        const char* name;
        int bubblesInLevel;
        int caught;
        bool reported;
    };
    const Case cases[] = {
        {"a level without bubbles", 0, 0, true},
        {"every bubble caught", 2, 2, true},
        {"one bubble missed", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ids(static_cast<std::size_t>(c.bubblesInLevel), BUBBLE);
        // build() does not empty the recorder, so without this a report from the case before would
        // count here.
        bubbleLose.values.clear();
        build(ids, 0);
        for (int i = 0; i < c.caught; ++i) send(StateReceiver::EXTRA_LIFE);
        // The game starts with one life and each bubble adds one, so it takes caught + 1 hits to
        // end it: with two bubbles, three hits. Every hit but the last leaves the game waiting,
        // and resolve(1) sets it running again.
        for (int i = 0; i <= c.caught; ++i) {
            send(StateReceiver::BALL_HIT);
            if (game->getGameState() == GameProcessor::WAITING) rules->resolve(1);
        }
        EXPECT_EQ(game->getGameState(), GameProcessor::FINISHED);
        EXPECT_EQ(bubbleLose.values, c.reported ? std::vector<float>{static_cast<float>(c.caught)} : std::vector<float>{});
    }
}

TEST_F(RulesTest, ALostLifeWithLivesLeftWaitsAndRespawnsAtTheCheckpointWithItsSize) {
    build({CHECKPOINT, CHECKPOINT, BUBBLE}, 0, BallHandler::SMALL);
    send(StateReceiver::EXTRA_LIFE);
    EXPECT_EQ(renderer.signals.back().number, 2);

    engine::Vec2 corner(6, 1);
    send(StateReceiver::BALL_GROW, &corner);  // big when the checkpoint is taken
    send(StateReceiver::CHECKPOINT_REACHED, &corner);
    EXPECT_EQ(heardBy(CHECKPOINT), std::vector<int>{1});
    // The size now differs from the one held at the checkpoint, and the next line moves the ball
    // away, so the respawn has to restore both and cannot pass by leaving the ball alone.
    send(StateReceiver::BALL_SHRINK);
    ball().setPosition(engine::Vec2(9, 1));
    renderer.signals.clear();

    send(StateReceiver::BALL_HIT_TOO);
    EXPECT_EQ(game->getGameState(), GameProcessor::WAITING);
    ASSERT_EQ(renderer.signalCodes(), std::vector<int>{RendererListener::LIFE_LOST});
    EXPECT_EQ(renderer.signals[0].number, 1);
    EXPECT_EQ(ball().getSpeed(), engine::Vec2(0, 0));

    physics->ballUpdates.clear();
    // Goes through the resolver the renderer was given, the way an answer from the display would
    // come, instead of calling the rules directly.
    renderer.resolver->resolve(1);
    EXPECT_EQ(game->getGameState(), GameProcessor::RUNNING);
    EXPECT_EQ(ball().getPosition(), engine::Vec2(6.5f, 1.5f));
    EXPECT_EQ(ball().getSize(), BallHandler::BIG);
    // One update with true: going back from small to big needs a new body, not just a new
    // position.
    EXPECT_EQ(physics->ballUpdates, std::vector<bool>{true});
}

TEST_F(RulesTest, EachAssistBendsItsOwnRuleOfLivesAndHits) {
    struct Case {
        const char* name;
        Assists assists;
        int livesAtStart;
        /// After a hit, and then the score at the exit (every life left is worth 1000).
        int livesAfterHit;
        GameProcessor::GameState afterHit;
        int scoreAtExit;
    };
    // The score at the exit is 500 for the checkpoint, 500 for the exit and 1000 per life left.
    // With both assists two lives remain, so 500 + 500 + 2000 = 3000.
    const Case cases[] = {
        {"no help: the one life goes", {}, 1, 0, GameProcessor::FINISHED, 0},
        {"more lives: twice the one life, and one is left", {.moreLives = true}, 2, 1, GameProcessor::WAITING, 2000},
        {"safe hits: the hit costs no life", {.safeHits = true}, 1, 1, GameProcessor::WAITING, 2000},
        {"both", {.moreLives = true, .safeHits = true}, 2, 2, GameProcessor::WAITING, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({CHECKPOINT, EXIT}, 0, BallHandler::SMALL, c.assists);
        EXPECT_EQ(rules->getLives(), c.livesAtStart);
        engine::Vec2 corner(6, 1);
        send(StateReceiver::CHECKPOINT_REACHED, &corner);
        ball().setPosition(engine::Vec2(9, 1));
        send(StateReceiver::BALL_HIT);
        EXPECT_EQ(rules->getLives(), c.livesAfterHit);
        EXPECT_EQ(game->getGameState(), c.afterHit);
        // Without help the game is already over, so there is nothing to resolve and the score in
        // that row is not compared.
        if (c.afterHit != GameProcessor::WAITING) continue;
        ASSERT_EQ(renderer.signals.back().signal, RendererListener::LIFE_LOST);
        EXPECT_EQ(renderer.signals.back().number, c.livesAfterHit) << "the HUD shows the lives left";
        renderer.resolver->resolve(1);
        EXPECT_EQ(ball().getPosition(), engine::Vec2(6.5f, 1.5f)) << "back at the checkpoint";
        send(StateReceiver::EXIT_REACHED);
        EXPECT_EQ(rules->getState().score, c.scoreAtExit);
    }
}

TEST_F(RulesTest, TheExitAddsLivesAndBonusAndGivesTheStars) {
    build({RING, RING, RING, CHECKPOINT, BUBBLE, BUBBLE, EXIT}, 3);
    for (int i = 0; i < 3; ++i) send(StateReceiver::RING_PASSED);
    engine::Vec2 corner(1, 1);
    send(StateReceiver::CHECKPOINT_REACHED, &corner);
    send(StateReceiver::EXTRA_LIFE);
    send(StateReceiver::EXTRA_LIFE);
    renderer.signals.clear();
    send(StateReceiver::EXIT_REACHED);

    EXPECT_EQ(game->getGameState(), GameProcessor::FINISHED);
    ASSERT_EQ(renderer.signalCodes(), (std::vector<int>{RendererListener::SCORE_CHANGED, RendererListener::LEVEL_WON}));
    // Three rings give 3000, the checkpoint 500, the exit 500 and three lives 3000, together 7000.
    // The additions at the exit arrive as one SCORE_CHANGED, ahead of LEVEL_WON.
    EXPECT_EQ(renderer.signals[0].number, 7000);
    const GameProcessor::State& result = *renderer.signals[1].state;
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.score, 7000);
    EXPECT_EQ(result.stars, 3);
    EXPECT_EQ(result.rings, 3);
    EXPECT_EQ(result.checkpoints, 1);
    EXPECT_EQ(result.lives, 3);
}

TEST_F(RulesTest, StarsFollowTheScoreAndTheCatalogueBubbleCount) {
    struct Case {
        const char* name;
        int bubblesForMaxStars;
        int ringsPassed;
        int checkpointsTaken;
        int stars;
    };
    // 3 rings, 1 checkpoint, 2 bubbles: three stars from 6500, two from 5000.
    const Case cases[] = {
        {"nothing collected", -1, 0, 0, 1},                  // 1500
        {"three rings and the checkpoint", -1, 3, 1, 2},     // 5000
        {"two rings and the checkpoint", -1, 2, 1, 1},       // 4000
        {"catalogue: no bubbles needed", 0, 3, 1, 3},        // 5000 >= 4500
        {"catalogue: no bubbles, one ring short", 0, 2, 1, 2},  // 4000 >= 3000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry outlives each build, so every case sets the count again. With -1 the two
        // bubbles placed in the level count.
        info.setBubblesForMaxStars(c.bubblesForMaxStars);
        build({RING, RING, RING, CHECKPOINT, BUBBLE, BUBBLE, EXIT}, 3);
        for (int i = 0; i < c.ringsPassed; ++i) send(StateReceiver::RING_PASSED);
        engine::Vec2 corner(1, 1);
        for (int i = 0; i < c.checkpointsTaken; ++i) send(StateReceiver::CHECKPOINT_REACHED, &corner);
        send(StateReceiver::EXIT_REACHED);
        EXPECT_EQ(renderer.signals.back().state->stars, c.stars);
    }
}

TEST_F(RulesTest, ForcedResultsScoreTheLeastForTheirStars) {
    build({RING, RING, RING, CHECKPOINT, BUBBLE, BUBBLE, EXIT}, 3);
    struct Case {
        int stars;
        bool passed;
        int score;
    };
    // Two and three stars score exactly their lower bounds for this level, 5000 and 6500. Other
    // counts score 0, and a count of 4 is passed through without being cut to three.
    const Case cases[] = {{0, false, 0}, {1, true, 0}, {2, true, 5000}, {3, true, 6500}, {4, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        GameProcessor::State forced = rules->getForceState(c.stars);
        EXPECT_EQ(forced.passed, c.passed);
        EXPECT_EQ(forced.stars, c.stars);
        EXPECT_EQ(forced.score, c.score);
        EXPECT_EQ(forced.checkpoints, -1);
    }
}

TEST_F(RulesTest, RewardPaysNewStarsOrTheCompletionAndClampsStoredStars) {
    build({EXIT}, 0);
    struct Case {
        const char* name;
        int previousStars;
        int stars;
        bool passed;
        int reward;
    };
    // Only stars beyond the previous best are paid: the first is worth 500 and all three 3000,
    // hence 2500 from one to three. A win without a new star pays 250. Counts are first brought
    // into 0..3, so a stored 7 acts as 3 and leaves nothing new to earn, and a stored -2 acts as
    // 0.
    const Case cases[] = {
        {"first win with three stars", 0, 3, true, 3000},
        {"from one star to three", 1, 3, true, 2500},
        {"the same stars again", 2, 2, true, 250},
        {"fewer stars than before", 3, 1, true, 250},
        {"a lost game", 0, 0, false, 0},
        {"a stored count above three", 7, 3, true, 250},
        {"a negative stored count", -2, 1, true, 500},
        {"a current count above three", 0, 9, true, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcessor::State previous;
        previous.stars = c.previousStars;
        GameProcessor::State current;
        current.stars = c.stars;
        current.passed = c.passed;
        EXPECT_EQ(rules->getReward(previous, &current), c.reward);
    }
    // Without a current result the game's own counts: not won yet.
    EXPECT_EQ(rules->getReward(GameProcessor::State(), nullptr), 0);
}

TEST_F(RulesTest, EachTimedEffectAppliesAndEndsWithItsTimer) {
    struct Case {
        int code;
        const char* key;
    };
    const Case cases[] = {
        {StateReceiver::LEVITATION, BuiltInIds::LEVITATION_BADGE},
        {StateReceiver::SPEED, BuiltInIds::SPEED_BADGE},
        {StateReceiver::HELIUM, BuiltInIds::HELIUM_BADGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        build({EXIT}, 1);
        physics->ballUpdates.clear();
        send(c.code);
        ASSERT_TRUE(scheduler.isPending(c.key));
        EXPECT_EQ(scheduler.pending[c.key].interval, 10.0f);
        EXPECT_EQ(scheduler.pending[c.key].repeat, 0u);
        ASSERT_EQ(renderer.signalCodes(), std::vector<int>{RendererListener::EFFECT_STARTED});
        EXPECT_EQ(renderer.signals[0].effect->getType(), c.code);
        EXPECT_EQ(renderer.signals[0].effect->getDuration(), 10.0f);
        EXPECT_EQ(ball().getLevitationEnabled(), c.code == StateReceiver::LEVITATION);
        EXPECT_EQ(ball().getSpeedMultiplier(), c.code == StateReceiver::SPEED ? 1.5f : 1.0f);
        EXPECT_EQ(ball().getGravityMultiplier(), c.code == StateReceiver::HELIUM ? -1.0f : 1.0f);

        scheduler.fire(c.key);
        EXPECT_FALSE(ball().getLevitationEnabled());
        EXPECT_EQ(ball().getSpeedMultiplier(), 1.0f);
        EXPECT_EQ(ball().getGravityMultiplier(), 1.0f);
        // Only helium has to tell the physics, once when gravity turns and once when it turns
        // back. Both updates pass false, since the ball keeps its size and needs no new body.
        EXPECT_EQ(physics->ballUpdates, c.code == StateReceiver::HELIUM ? (std::vector<bool>{false, false}) : std::vector<bool>{});
    }
}

TEST_F(RulesTest, TwoEffectsAtOnceEndIndependentlyAndALostLifeEndsTheOther) {
    build({BUBBLE, EXIT}, 1);
    send(StateReceiver::EXTRA_LIFE);
    send(StateReceiver::LEVITATION);
    send(StateReceiver::SPEED);
    // Each effect has a timer under its own key, so ending levitation must leave the speed alone.
    // The hit that follows finds one effect still running.
    scheduler.fire(BuiltInIds::LEVITATION_BADGE);
    EXPECT_FALSE(ball().getLevitationEnabled());
    EXPECT_EQ(ball().getSpeedMultiplier(), 1.5f);

    renderer.signals.clear();
    send(StateReceiver::BALL_HIT);
    EXPECT_EQ(ball().getSpeedMultiplier(), 1.0f);
    EXPECT_EQ(renderer.signalCodes(), (std::vector<int>{RendererListener::EFFECT_CANCELLED, RendererListener::LIFE_LOST}));
}

TEST_F(RulesTest, ALostLifeEndsEveryEffectAndItsTimerNoLongerCounts) {
    build({BUBBLE, EXIT}, 1);
    send(StateReceiver::EXTRA_LIFE);
    send(StateReceiver::LEVITATION);
    send(StateReceiver::HELIUM);
    // A copy taken before the loss, so it holds the two old timers but not the one scheduled by
    // the later levitation.
    std::vector<Scheduler::Callback> beforeTheLoss = scheduler.everScheduled;
    renderer.signals.clear();
    send(StateReceiver::BALL_HIT);
    EXPECT_FALSE(ball().getLevitationEnabled());
    EXPECT_EQ(ball().getGravityMultiplier(), 1.0f);
    // One badge on the display, one cancellation.
    EXPECT_EQ(renderer.signalCodes(), (std::vector<int>{RendererListener::EFFECT_CANCELLED, RendererListener::LIFE_LOST}));

    rules->resolve(1);
    send(StateReceiver::LEVITATION);
    // The timer from before the loss fires late (a scheduler that did not replace it): the new
    // levitation stays.
    for (auto& stale : beforeTheLoss) stale(10.0f);
    EXPECT_TRUE(ball().getLevitationEnabled());
    scheduler.fire(BuiltInIds::LEVITATION_BADGE);
    EXPECT_FALSE(ball().getLevitationEnabled());
}

TEST_F(RulesTest, ASecondPickUpRestartsTheTimeOfItsEffect) {
    build({EXIT}, 1);
    send(StateReceiver::SPEED);
    // The callback is copied out first, because the second pick-up replaces the pending entry
    // under the same key.
    Scheduler::Callback first = scheduler.pending[BuiltInIds::SPEED_BADGE].callback;
    send(StateReceiver::SPEED);
    first(10.0f);  // the replaced timer
    EXPECT_EQ(ball().getSpeedMultiplier(), 1.5f);
    scheduler.fire(BuiltInIds::SPEED_BADGE);
    EXPECT_EQ(ball().getSpeedMultiplier(), 1.0f);
}

TEST_F(RulesTest, GrowingPushesTheBallAwayFromTheInflaterAndRebuildsIt) {
    build({EXIT}, 1);
    ball().setPosition(engine::Vec2(5, 5));
    physics->ballUpdates.clear();
    // The contact lies straight below the ball, so the push goes up. The new centre is the big
    // radius, 0.5 * 1.35 = 0.675, plus a gap of 0.2 above the contact: 5.5 - 0.875 = 4.625.
    engine::Vec2 contact(5, 5.5f);
    send(StateReceiver::BALL_GROW, &contact);
    EXPECT_EQ(ball().getSize(), BallHandler::BIG);
    EXPECT_FLOAT_EQ(ball().getPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(ball().getPosition().y, 5.5f - 0.5f * 1.35f - 0.2f);
    EXPECT_EQ(physics->ballUpdates, std::vector<bool>{true});
    EXPECT_EQ(renderer.signalCodes(), std::vector<int>{RendererListener::BALL_GREW});

    send(StateReceiver::BALL_SHRINK);
    EXPECT_EQ(ball().getSize(), BallHandler::SMALL);
    EXPECT_EQ(physics->ballUpdates, (std::vector<bool>{true, true}));
    EXPECT_EQ(renderer.signalCodes().back(), RendererListener::BALL_SHRANK);
}

TEST_F(RulesTest, IgnoresUnknownEventCodes) {
    build({EXIT}, 1);
    for (int code : {0, 11, 12, 13, 14, 15, 17, -1}) send(code);
    EXPECT_TRUE(renderer.signals.empty());
    EXPECT_EQ(rules->getLives(), 1);
    EXPECT_EQ(game->getGameState(), GameProcessor::RUNNING);
}

TEST_F(RulesTest, ReportsDistanceInPiecesOfTen) {
    build({EXIT}, 1);
    // Fifty steps of 0.5 make 25: two full pieces of ten are reported and 5 stays behind in
    // getDistance().
    for (int i = 0; i < 50; ++i) stepBy(engine::Vec2(0.5f, 0));
    EXPECT_EQ(distance.values, (std::vector<float>{10.0f, 10.0f}));
    EXPECT_NEAR(rules->getDistance(), 5.0f, 1e-4f);
}

TEST_F(RulesTest, HandsOutTheDistanceLeftOnceAndThenNothing) {
    build({EXIT}, 1);
    for (int i = 0; i < 7; ++i) stepBy(engine::Vec2(0.5f, 0));
    // Seven steps of 0.5 leave 3.5, too little for a piece of ten. Taking it resets the count, so
    // the step of 1 further down is counted from zero.
    EXPECT_NEAR(rules->takeDistance(), 3.5f, 1e-4f);
    EXPECT_EQ(rules->takeDistance(), 0) << "a second end of the same game reports no stretch twice";
    EXPECT_EQ(rules->getDistance(), 0);
    stepBy(engine::Vec2(1, 0));
    EXPECT_NEAR(rules->takeDistance(), 1.0f, 1e-4f);
}

TEST_F(RulesTest, ALostGameContinuesWithTheGivenLivesAtTheCheckpoint) {
    build({CHECKPOINT, EXIT}, 0);
    engine::Vec2 corner(6, 1);
    send(StateReceiver::CHECKPOINT_REACHED, &corner);
    ball().setPosition(engine::Vec2(9, 1));
    send(StateReceiver::BALL_HIT);
    ASSERT_EQ(game->getGameState(), GameProcessor::FINISHED);

    rules->continueWithLives(2);
    EXPECT_EQ(rules->getLives(), 2);
    // The state handed out must agree with the rules' own count, so both are checked.
    EXPECT_EQ(rules->getState().lives, 2);
    EXPECT_EQ(game->getGameState(), GameProcessor::RUNNING);
    EXPECT_EQ(ball().getPosition(), engine::Vec2(6.5f, 1.5f));

    // The rules hold the lives given, so the next hit costs one of them, not the game.
    send(StateReceiver::BALL_HIT);
    EXPECT_EQ(game->getGameState(), GameProcessor::WAITING);
    EXPECT_EQ(rules->getLives(), 1);
}

TEST_F(RulesTest, OnlyALostGameContinues) {
    struct Case {
        const char* name;
        std::vector<int> events;
        int livesAfter;
        GameProcessor::GameState stateAfter;
    };
    // The won game is FINISHED just like a lost one, so the game state alone cannot decide; it
    // must stay won and keep its one life. In the last row the bubble makes two lives and the hit
    // takes one.
    const Case cases[] = {
        {"a running game", {}, 1, GameProcessor::RUNNING},
        {"a won game", {StateReceiver::EXIT_REACHED}, 1, GameProcessor::FINISHED},
        {"a game waiting after a lost life", {StateReceiver::EXTRA_LIFE, StateReceiver::BALL_HIT}, 1,
         GameProcessor::WAITING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({BUBBLE, EXIT}, 0);
        for (int code : c.events) send(code);
        rules->continueWithLives(2);
        EXPECT_EQ(rules->getLives(), c.livesAfter);
        EXPECT_EQ(game->getGameState(), c.stateAfter);
    }
}

TEST_F(RulesTest, ReportsThePeakSpeedWhenTheBallSlowsDown) {
    build({EXIT}, 1);
    const float dt = GameInstance::DELTA;
    // The speed climbs to 0.15 per step and then falls to 0.1. Only that fall reveals the peak, so
    // there is one report and it carries the speed of the third step.
    for (float perStep : {0.05f, 0.1f, 0.15f, 0.1f}) stepBy(engine::Vec2(perStep, 0));
    ASSERT_EQ(speed.values.size(), 1u);
    EXPECT_NEAR(speed.values[0], 0.15f / dt, 1e-2f);
}

TEST_F(RulesTest, APushByTheRulesIsNoSpeedRecord) {
    build({EXIT}, 1);
    stepBy(engine::Vec2(0.1f, 0));
    // The contact is half a unit to the left, and growing moves the ball to 0.875 from it, a jump
    // of 0.375 within one step. Counted as movement, it would be reported as a peak as soon as the
    // ball went on at 0.1.
    engine::Vec2 contact = ball().getPosition() + engine::Vec2(-0.5f, 0);
    send(StateReceiver::BALL_GROW, &contact);
    stepBy(engine::Vec2(0, 0));  // the step that sees the jump of the push
    stepBy(engine::Vec2(0.1f, 0));
    stepBy(engine::Vec2(0.1f, 0));
    EXPECT_TRUE(speed.values.empty());
}

TEST_F(RulesTest, ReportsTheRisingSpeedInEveryRisingStep) {
    build({EXIT}, 1);
    // The value reported is the vertical speed with its sign turned, 12, not the distance moved.
    // The falling step after it reports nothing.
    stepBy(engine::Vec2(0, -0.2f), -12.0f);
    stepBy(engine::Vec2(0, 0.2f), 3.0f);
    EXPECT_EQ(high.values, std::vector<float>{12.0f});
}

TEST_F(RulesTest, RestartResetsScoreLivesAndEffects) {
    build({RING, BUBBLE, EXIT}, 1);
    send(StateReceiver::RING_PASSED);
    send(StateReceiver::EXTRA_LIFE);
    send(StateReceiver::SPEED);
    game->restart();
    EXPECT_EQ(game->getProcessor(), rules);
    EXPECT_EQ(rules->getLives(), 1);
    // The exit is told the full ring count again, although the old game had already passed its
    // ring.
    EXPECT_EQ(heardBy(EXIT).back(), 1);

    // The old game's speed is gone with its ball: a loss in the new game cancels nothing.
    renderer.signals.clear();
    send(StateReceiver::EXTRA_LIFE);
    send(StateReceiver::BALL_HIT);
    EXPECT_EQ(renderer.signalCodes(), (std::vector<int>{RendererListener::LIFE_GAINED, RendererListener::LIFE_LOST}));
    rules->resolve(1);
    send(StateReceiver::EXIT_REACHED);
    // The ring scored before the restart is worth 1000 and would make this 2500 if it had
    // survived.
    EXPECT_EQ(renderer.signals[2].number, 1500);  // one life left and the exit, nothing else
}

}  // namespace
}  // namespace Tavrino
